#pragma once

#include "core/data/tlistaaccesocampos.h"
#include "core/data/tqnlistacampos.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace data {
class DataSet;
class Field;
} // namespace data

//! What the suite's query, editable dataset and memory table share: the descriptor list
//! built on the first open, and the operations that read and set descriptors.
class DescriptoresCampos
{
public:
    explicit DescriptoresCampos(data::DataSet &dataSet);
    virtual ~DescriptoresCampos();
    DescriptoresCampos(const DescriptoresCampos &) = delete;
    DescriptoresCampos &operator=(const DescriptoresCampos &) = delete;

    //! The descriptor of a field; null for a null field or before the first open.
    TqnCampo *GetqnCampo(const data::Field *Campo) const;
    //! Sets the descriptor of a field (none before the first open: nothing happens).
    //! AccesoVisualizacion -1 keeps the level; kinds 1 to 3 rebuild the mask.
    virtual void SetqnCampo(data::Field *Campo, int Tipo, int AccesoVisualizacion,
                            const QString &TextoNoAccesoVisualizacion, double CambioMoneda,
                            int Decimales, bool SeparadorMiles, const QString &TextoFijoAnterior,
                            const QString &TextoFijoPosterior, bool GetText);
    //! True when the dataset has a field of that name, without regard to case.
    bool EsCampoValido(const QString &nombre) const;

    std::unique_ptr<TqnListaCampos> ListaCampos;
    //! The session's access list, taken on the first open; not owned.
    TListaAccesoCampos *ListaAccesos = nullptr;
    //! True until the first open has built the descriptors.
    bool PrimeraVez = true;

protected:
    //! The first-open step: one descriptor per field, levels from the session's access
    //! list, closed lookup datasets opened.
    void CrearDescriptores();
    //! After the dataset's fields were replaced by those of another statement: one descriptor
    //! per new field, a field named as a replaced one (`previousNames`, in the old field order)
    //! keeping that one's settings. Nothing before the first open.
    void RehacerDescriptores(const QStringList &previousNames);

private:
    std::unique_ptr<TqnCampo> NuevoDescriptor(data::Field *f, const QString &prefijo) const;

    data::DataSet &m_dataSet;
};
