/*
 * Stores descriptors in the order added and finds them by field address.
 */
#include "core/data/tqnlistacampos.h"

TqnListaCampos::TqnListaCampos() = default;

TqnListaCampos::~TqnListaCampos() = default;

TqnCampo *TqnListaCampos::Add(std::unique_ptr<TqnCampo> campo)
{
    // Each descriptor has its own allocation, so returned pointers survive vector growth.
    m_items.push_back(std::move(campo));
    return m_items.back().get();
}

TqnCampo *TqnListaCampos::Buscar(const data::Field *campo) const
{
    for (const auto &c : m_items) {
        if (c->Field == campo)
            return c.get();
    }
    return nullptr;
}
