// Stand-in EDI library for the tests and the demo, doing what the form relies on:
// - it appends a record of each call to the file named by $EDI_DOBLE_REGISTRO: one line, the
//   values in the order received separated by tabs, the password only as "set" or "empty", then
//   the invoice ids separated by commas;
// - it marks the invoices it was given as transferred (TRASPASADAEDI = 1) through an attachment of
//   its own, with the database path, user and password it received, and writes a small file at the
//   given path; both or neither: the marks are committed only once the file is written.
// Its failures, for the tests: $EDI_DOBLE_FALLO = "antes" gives up before touching anything,
// "despues" after marking (the marks are rolled back); an id that is not a whole number, a file
// that cannot be written or a database error roll back as well.
#include <ibase.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

const char *texto(const char *valor) { return valor ? valor : ""; }

void anotarLlamada(bool influyeEdi, bool siempreVerdadero, int tipoPrograma, int idEmpresa, int idGrupoEmpresas,
                   int idUsuario, const char *fichero, const char *rutaBaseDatos, const char *usuarioBaseDatos,
                   const char *password, const char *const *idsFacturas, int numeroFacturas)
{
    const char *registro = std::getenv("EDI_DOBLE_REGISTRO");
    if (!registro || !*registro)
        return;
    FILE *f = std::fopen(registro, "a");
    if (!f)
        return;
    std::fprintf(f, "%d\t%d\t%d\t%d\t%d\t%d\t%s\t%s\t%s\t%s\t%d\t", influyeEdi ? 1 : 0, siempreVerdadero ? 1 : 0,
                 tipoPrograma, idEmpresa, idGrupoEmpresas, idUsuario, texto(fichero), texto(rutaBaseDatos),
                 texto(usuarioBaseDatos), password && *password ? "set" : "empty", numeroFacturas);
    for (int i = 0; i < numeroFacturas; ++i)
        std::fprintf(f, "%s%s", i ? "," : "", texto(idsFacturas[i]));
    std::fprintf(f, "\n");
    std::fclose(f);
}

bool numero(const char *id, ISC_LONG &valor)
{
    if (!id || !*id || std::strlen(id) > 9)
        return false;
    for (const char *c = id; *c; ++c)
        if (*c < '0' || *c > '9')
            return false;
    valor = ISC_LONG(std::atol(id));
    return true;
}

void agregarDpb(std::string &dpb, char etiqueta, const char *valor)
{
    const std::size_t n = std::strlen(texto(valor));
    if (n > 255)
        return;
    dpb += etiqueta;
    dpb += char(n);
    dpb.append(texto(valor), n);
}

bool escribirFichero(const char *fichero, int numeroFacturas)
{
    if (!fichero || !*fichero)
        return false;
    FILE *f = std::fopen(fichero, "w");
    if (!f)
        return false;
    const bool escrito = std::fprintf(f, "INVOIC;%d\n", numeroFacturas) > 0;
    return std::fclose(f) == 0 && escrito;
}

} // namespace

extern "C" __attribute__((visibility("default"))) void GenerarFicheroAscii(
    bool influyeEdi, bool siempreVerdadero, int tipoPrograma, int idEmpresa, int idGrupoEmpresas, int idUsuario,
    const char *fichero, const char *rutaBaseDatos, const char *usuarioBaseDatos, const char *password,
    const char *const *idsFacturas, int numeroFacturas)
{
    anotarLlamada(influyeEdi, siempreVerdadero, tipoPrograma, idEmpresa, idGrupoEmpresas, idUsuario, fichero,
                  rutaBaseDatos, usuarioBaseDatos, password, idsFacturas, numeroFacturas);
    const std::string fallo = texto(std::getenv("EDI_DOBLE_FALLO"));
    if (fallo == "antes")
        return;

    ISC_STATUS_ARRAY estado;
    isc_db_handle base = 0;
    isc_tr_handle transaccion = 0;
    std::string dpb(1, char(isc_dpb_version1));
    agregarDpb(dpb, isc_dpb_user_name, usuarioBaseDatos);
    agregarDpb(dpb, isc_dpb_password, password);
    if (isc_attach_database(estado, 0, texto(rutaBaseDatos), &base, short(dpb.size()), dpb.data()))
        return;
    bool bien = !isc_start_transaction(estado, &transaccion, 1, &base, 0, nullptr);

    ISC_LONG id = 0;
    short nulo = 0;
    XSQLDA *entrada = static_cast<XSQLDA *>(std::calloc(1, XSQLDA_LENGTH(1)));
    entrada->version = SQLDA_VERSION1;
    entrada->sqln = entrada->sqld = 1;
    entrada->sqlvar[0].sqltype = SQL_LONG + 1;
    entrada->sqlvar[0].sqllen = sizeof(ISC_LONG);
    entrada->sqlvar[0].sqldata = reinterpret_cast<ISC_SCHAR *>(&id);
    entrada->sqlvar[0].sqlind = &nulo;
    for (int i = 0; bien && i < numeroFacturas; ++i)
        bien = numero(idsFacturas[i], id)
               && !isc_dsql_execute_immediate(estado, &base, &transaccion, 0,
                                              "UPDATE FACTURASVENTA SET TRASPASADAEDI = 1 WHERE IDFACTURASVENTA = ?",
                                              1, entrada);
    std::free(entrada);

    bien = bien && fallo != "despues" && escribirFichero(fichero, numeroFacturas);
    if (transaccion) {
        if (bien && isc_commit_transaction(estado, &transaccion)) {
            bien = false;
            std::remove(fichero);
        }
        if (!bien && transaccion)
            isc_rollback_transaction(estado, &transaccion);
    }
    isc_detach_database(estado, &base);
}
