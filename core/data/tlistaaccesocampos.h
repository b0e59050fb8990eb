#pragma once

#include <QString>

#include <memory>
#include <vector>

//! One entry of an access list: the dataset's name immediately followed by the field's name,
//! and the access level of that field.
class TNivelAccesoCampo
{
public:
    QString Campo;
    int NivelAcceso = 4;
};

//! Access levels of fields by name. Owns its entries.
class TListaAccesoCampos
{
public:
    TListaAccesoCampos();
    ~TListaAccesoCampos();
    TListaAccesoCampos(const TListaAccesoCampos &) = delete;
    TListaAccesoCampos &operator=(const TListaAccesoCampos &) = delete;

    void Agregar(std::unique_ptr<TNivelAccesoCampo> entrada);
    //! Level of the first entry whose name equals `campo` without regard to case; 4 when none.
    int NivelAcceso(const QString &campo) const;
    void DestruirLista();
    int Count() const { return int(m_entradas.size()); }

private:
    std::vector<std::unique_ptr<TNivelAccesoCampo>> m_entradas;
};

//! The session's access list, taken by each suite dataset on its first open. Nothing sets it
//! in this program, so every descriptor keeps its own level.
extern TListaAccesoCampos *ListaAccesoCamposSesion;
