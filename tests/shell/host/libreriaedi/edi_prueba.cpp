// Stand-in EDI library: writes what it received, one value a line, to $EDI_PRUEBA_SALIDA.
#include <cstdio>
#include <cstdlib>

// Values follow parameter order, then the count, then that many ids: "101" and "102" end the file
// as 2, 101, 102.
extern "C" __attribute__((visibility("default"))) void GenerarFicheroAscii(
    bool influyeEdi, bool siempreVerdadero, int tipoPrograma, int idEmpresa, int idGrupoEmpresas, int idUsuario,
    const char *fichero, const char *rutaBaseDatos, const char *usuarioBaseDatos, const char *password,
    const char *const *idsFacturas, int numeroFacturas)
{
    const char *salida = std::getenv("EDI_PRUEBA_SALIDA");
    if (!salida)
        return;
    // Mode "w" replaces the previous content, so the file shows the last call alone. Without the
    // variable nothing is written, and the caller gets no sign of it.
    FILE *f = std::fopen(salida, "w");
    if (!f)
        return;
    std::fprintf(f, "%d\n%d\n%d\n%d\n%d\n%d\n%s\n%s\n%s\n%s\n%d\n", influyeEdi ? 1 : 0, siempreVerdadero ? 1 : 0,
                 tipoPrograma, idEmpresa, idGrupoEmpresas, idUsuario, fichero, rutaBaseDatos, usuarioBaseDatos,
                 password, numeroFacturas);
    for (int i = 0; i < numeroFacturas; ++i)
        std::fprintf(f, "%s\n", idsFacturas[i]);
    std::fclose(f);
}
