/*
 * Translates between the desktop's groups and the sections and numbered keys of an INI file, and
 * builds that file's name from the login. The functions work on the IniFile they are given:
 * loading it before a read and saving it after a write are left to the caller. Group and option
 * numbers start at 1, also inside the key names.
 */
#include "controls/desktop/escritoriofile.h"

#include "platform/ini/inifile.h"

#include <QDir>

namespace {

QString seccion(int n) { return QStringLiteral("GRUPO%1").arg(n); }

} // namespace

QString EscritorioFile::fileName(const QString &carpetaTrabajo, const QString &usuario)
{
    QString login;
    for (const QChar c : usuario) {
        if (c.category() == QChar::Other_Control || c == QLatin1Char('/') || c == QLatin1Char('\\')
            || c == QLatin1Char(':'))
            login += QLatin1Char('_');
        else
            login += c;
    }
    // Runs after the separators are replaced: "../x" is ".._x" by now and ends as "___x". A single
    // dot stays.
    login.replace(QStringLiteral(".."), QStringLiteral("__"));
    return QDir(carpetaTrabajo).filePath(QStringLiteral("EscritorioTessaraSQL") + login + QStringLiteral(".ini"));
}

void EscritorioFile::writeNewFile(IniFile &ini)
{
    ini.clear();
    for (int n = 1; n <= kGrupos; ++n) {
        const QString s = seccion(n);
        ini.writeString(s, QStringLiteral("NombreGrupo%1").arg(n), n == 1 ? QStringLiteral("Mis Favoritos") : QString());
        ini.writeInteger(s, QStringLiteral("IconoGrupo%1").arg(n), 0);
        ini.writeBool(s, QStringLiteral("GrupoVisible%1").arg(n), n == 1);
        ini.writeBool(s, QStringLiteral("GuardarEnFavoritos%1").arg(n), n == 1);
    }
}

GrupoEscritorio EscritorioFile::readGroup(const IniFile &ini, int n)
{
    const QString s = seccion(n);
    GrupoEscritorio grupo;
    grupo.numero = n;
    grupo.nombre = ini.readString(s, QStringLiteral("NombreGrupo%1").arg(n));
    grupo.icono = ini.readInteger(s, QStringLiteral("IconoGrupo%1").arg(n), 0);
    // Without this key the group counts as visible, whereas a new file writes it as false for
    // groups 2 to 7.
    grupo.visible = ini.readBool(s, QStringLiteral("GrupoVisible%1").arg(n), true);
    // Tries all twenty numbers rather than stopping at a gap: with only Opcion1 and Opcion3
    // filled, the list holds those two, at positions 0 and 1.
    for (int j = 1; j <= kOpcionesPorGrupo; ++j) {
        const QString opcion = ini.readString(s, QStringLiteral("Opcion%1Grupo%2").arg(j).arg(n));
        if (!opcion.isEmpty())
            grupo.opciones << opcion;
    }
    return grupo;
}

QList<GrupoEscritorio> EscritorioFile::visibleGroups(const IniFile &ini)
{
    QList<GrupoEscritorio> grupos;
    for (int n = 1; n <= kGrupos; ++n) {
        GrupoEscritorio grupo = readGroup(ini, n);
        if (grupo.visible)
            grupos << grupo;
    }
    return grupos;
}

QList<GrupoEscritorio> EscritorioFile::allGroups(const IniFile &ini)
{
    QList<GrupoEscritorio> grupos;
    for (int n = 1; n <= kGrupos; ++n)
        grupos << readGroup(ini, n);
    return grupos;
}

void EscritorioFile::writeGroups(IniFile &ini, const QList<GrupoEscritorio> &grupos)
{
    ini.clear();
    for (const GrupoEscritorio &grupo : grupos) {
        const int n = grupo.numero;
        const QString s = seccion(n);
        ini.writeString(s, QStringLiteral("NombreGrupo%1").arg(n), grupo.nombre);
        ini.writeInteger(s, QStringLiteral("IconoGrupo%1").arg(n), grupo.icono);
        ini.writeBool(s, QStringLiteral("GrupoVisible%1").arg(n), grupo.visible);
        ini.writeBool(s, QStringLiteral("GuardarEnFavoritos%1").arg(n), n == 1);
        // Options are numbered afresh from their list position, so no gaps are written: the third
        // option of group 2 becomes Opcion3Grupo2.
        for (int j = 0; j < grupo.opciones.size(); ++j)
            ini.writeString(s, QStringLiteral("Opcion%1Grupo%2").arg(j + 1).arg(n), grupo.opciones[j]);
    }
}
