#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class IniFile;

//! One group of the desktop of favourites as the per-user file keeps it.
struct GrupoEscritorio
{
    int numero = 0;      //!< 1 … 7
    QString nombre;
    int icono = 0;       //!< 0 … 9
    bool visible = true;
    QStringList opciones; //!< option captions, exactly as the actions are captioned
};

//! The per-user desktop file: "EscritorioTessaraSQL" + login + ".ini" in the working folder,
//! with the sections GRUPO1 … GRUPO7.
class EscritorioFile
{
public:
    static constexpr int kGrupos = 7;
    static constexpr int kOpcionesPorGrupo = 20;

    //! The file of a user in the working folder. The login is cleaned first (no separators,
    //! "..", control characters) so that it cannot lead out of the folder.
    static QString fileName(const QString &carpetaTrabajo, const QString &usuario);
    //! The content of a new file: "Mis Favoritos" shown, six hidden empty groups, no options.
    static void writeNewFile(IniFile &ini);
    //! The groups the desktop shows, in order, each with its first twenty non-empty options.
    static QList<GrupoEscritorio> visibleGroups(const IniFile &ini);
    //! All seven groups, for the configuration dialog.
    static QList<GrupoEscritorio> allGroups(const IniFile &ini);
    //! Replaces the content by the seven groups (every option of each, in list order).
    static void writeGroups(IniFile &ini, const QList<GrupoEscritorio> &grupos);

private:
    static GrupoEscritorio readGroup(const IniFile &ini, int n);
};
