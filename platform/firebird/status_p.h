#pragma once

// Internal to the Firebird layer: the client's status vector and its conversion to fb::Error.

#include "platform/firebird/error.h"

#include <ibase.h>

namespace fb::internal {

class Status
{
public:
    Status() { clear(); }
    ISC_STATUS *get() { return m_vector; }
    operator ISC_STATUS *() { return m_vector; }
    bool failed() const { return m_vector[0] == 1 && m_vector[1] != 0; }
    void clear()
    {
        for (ISC_STATUS &s : m_vector)
            s = 0;
    }
    //! Throws the status as fb::Error when it reports a failure; context goes before the text.
    void check(const char *context = nullptr) const;
    Error toError(const char *context = nullptr) const;

private:
    ISC_STATUS_ARRAY m_vector;
};

} // namespace fb::internal
