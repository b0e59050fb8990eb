/*
 * Runs a stored procedure between commits that keep the transaction open. Preparar commits and
 * prepares, Ejecutar executes, commits and unprepares, and both hold back an error until their
 * remaining steps are done.
 */
#include "core/components/tqnibstoredproc.h"

#include "core/components/memoriaproceso.h"
#include "platform/sqldata/ibtransaction.h"

#include <exception>

TqnIBStoredProc::TqnIBStoredProc(QObject *parent) : data::IBStoredProc(parent) {}

void TqnIBStoredProc::Preparar()
{
    std::exception_ptr commitError;
    if (data::IBTransaction *tr = transaction(); tr && tr->inTransaction()) {
        try {
            tr->commitRetaining();
        } catch (...) {
            commitError = std::current_exception();
        }
    }
    prepare();
    if (commitError)
        std::rethrow_exception(commitError);
}

void TqnIBStoredProc::Ejecutar()
{
    CursorEspera::poner();
    std::exception_ptr error;
    try {
        // An error here skips both the commit and the memory trim, but not the unprepare and the
        // cursor reset below.
        execProc();
        if (data::IBTransaction *tr = transaction(); tr && tr->inTransaction())
            tr->commitRetaining();
        ReducirMemoriaProceso();
    } catch (...) {
        error = std::current_exception();
    }
    unprepare();
    CursorEspera::quitar();
    if (error)
        std::rethrow_exception(error);
}
