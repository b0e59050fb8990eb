#pragma once

#include <functional>

class QObject;

namespace data {

//! Called with the dataset, SQL or procedure object just before each of its statements runs on
//! the server (a select opened, a statement or a procedure executed); empty: nothing is called.
//! Lets a program or a test watch what runs.
void setExecuteHook(std::function<void(QObject &origin)> hook);
//! Calls the hook, if any, for `origin`.
void notifyExecute(QObject &origin);

} // namespace data
