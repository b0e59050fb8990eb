#pragma once

#include "platform/sqldata/ibstoredproc.h"

//! The suite's stored procedure: prepare, set the inputs, execute, read the outputs. Every run
//! commit-retains the procedure's transaction.
class TqnIBStoredProc : public data::IBStoredProc
{
    Q_OBJECT
public:
    explicit TqnIBStoredProc(QObject *parent = nullptr);

    //! Commit-retains the transaction when active, then prepares (also when the commit failed,
    //! whose error is passed on after the prepare).
    void Preparar();
    //! Executes and commit-retains; the procedure is left unprepared whatever happens, and an
    //! error is passed on after that.
    void Ejecutar();
};
