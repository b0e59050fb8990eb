#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>

//! One record of a listing catalogue ("Listados.QRX"): fixed 468 bytes, no header. Texts are
//! one length byte followed by the Windows-1252 characters; the type is a little-endian signed
//! 32-bit integer; the template flag is one byte followed by three bytes of padding.
struct RegistroCatalogo
{
    static constexpr int Tamano = 468;

    // Offsets and capacities (characters after the length byte) of the text fields.
    static constexpr int PosNombreTipo = 0, CapNombreTipo = 50;
    static constexpr int PosNombre = 51, CapNombre = 50;
    static constexpr int PosFichero = 102, CapFichero = 100;
    static constexpr int PosDataSet = 203, CapDataSet = 50;
    static constexpr int PosMenu = 254, CapMenu = 100;
    static constexpr int PosObservaciones = 355, CapObservaciones = 104;
    //! Packages written by the export keep the observations to 100 characters and carry the
    //! selection byte after them.
    static constexpr int CapObservacionesExportadas = 100, PosSeleccion = 456;
    static constexpr int PosTipo = 460;
    static constexpr int PosPrivado = 464;

    QString nombreTipo;      //!< name of the listing type
    QString nombre;          //!< `NOMBRE` of the listing
    QString fichero;         //!< layout file name in the package folder
    QString dataSetPrincipal; //!< master dataset of the type
    QString rutaMenu;        //!< menu path of the type
    QString observaciones;   //!< `OBSERVACIONES`
    std::int32_t tipo = 0;   //!< `TIPOLISTADO`
    bool privado = false;    //!< `PRIVADO`: a template
    //! The selection byte of an exported package (its layout file was written); unset in
    //! records whose observations take the whole field.
    std::optional<bool> seleccion;

    //! Reads one record from exactly Tamano bytes. A length byte larger than its field is cut
    //! to the field's capacity.
    static RegistroCatalogo leer(const QByteArray &bytes);
    //! The record's Tamano bytes; texts longer than their field are cut, unused bytes are zero.
    QByteArray escribir() const;
};
