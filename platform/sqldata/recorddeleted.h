#pragma once

#include "platform/firebird/error.h"

namespace data {

//! A post that found its record deleted by another program since the edit began: nothing was
//! written and nothing can be; the edit can only be given up.
class RecordDeleted : public fb::Error
{
public:
    using fb::Error::Error;
};

} // namespace data
