#pragma once

#include <QString>

class SampleContext;

//! One business area of the sample data (users, currencies, companies, masters ...). A new area
//! is a new class filling its own tables, added to the generator's list after the areas whose
//! rows it refers to.
class SampleArea
{
public:
    virtual ~SampleArea() = default;
    //! Short name, for messages.
    virtual QString name() const = 0;
    //! Inserts the area's rows through the context's transaction.
    virtual void fill(SampleContext &context) const = 0;
};
