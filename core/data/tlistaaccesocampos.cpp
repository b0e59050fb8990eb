/*
 * Keeps access levels by name in the order added and searches from the front, so an earlier entry
 * hides a later duplicate.
 */
#include "core/data/tlistaaccesocampos.h"

TListaAccesoCampos *ListaAccesoCamposSesion = nullptr;

TListaAccesoCampos::TListaAccesoCampos() = default;

TListaAccesoCampos::~TListaAccesoCampos()
{
    DestruirLista();
}

void TListaAccesoCampos::Agregar(std::unique_ptr<TNivelAccesoCampo> entrada)
{
    m_entradas.push_back(std::move(entrada));
}

int TListaAccesoCampos::NivelAcceso(const QString &campo) const
{
    for (const auto &e : m_entradas) {
        if (e->Campo.compare(campo, Qt::CaseInsensitive) == 0)
            return e->NivelAcceso;
    }
    return 4;
}

void TListaAccesoCampos::DestruirLista()
{
    // Destroys the entries from last to first.
    while (!m_entradas.empty())
        m_entradas.pop_back();
}
