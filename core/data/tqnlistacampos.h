#pragma once

#include "core/data/tqncampo.h"

#include <memory>
#include <vector>

//! The descriptors of one dataset, one per field in field order. Owns them.
class TqnListaCampos
{
public:
    TqnListaCampos();
    ~TqnListaCampos();
    TqnListaCampos(const TqnListaCampos &) = delete;
    TqnListaCampos &operator=(const TqnListaCampos &) = delete;

    TqnCampo *Add(std::unique_ptr<TqnCampo> campo);
    int Count() const { return int(m_items.size()); }
    TqnCampo *Items(int index) const { return m_items[size_t(index)].get(); }
    //! First descriptor of the field; null when none (a linear scan, as the formatter expects).
    TqnCampo *Buscar(const data::Field *campo) const;

private:
    std::vector<std::unique_ptr<TqnCampo>> m_items;
};
