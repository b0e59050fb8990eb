#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace data {
class IBDatabase;
class IBTransaction;
} // namespace data

//! One column of CLIENTES a bulk change sets, and its value (a null value writes NULL).
struct AsignacionCliente
{
    QString Columna;
    QVariant Valor;
    bool operator==(const AsignacionCliente &o) const = default;
};

//! What the boxes and edits of the bulk change of customers hold when "Aceptar" is pressed.
struct EstadoModificacion
{
    //! A box with a search edit: the id chosen in it (0 or less: none chosen). The id stays after
    //! the box is unticked and its edit cleared.
    struct Busqueda
    {
        bool Marcada = false;
        int Id = 0;
        //! What the edit shows now, and what it showed when its record was chosen: a text that
        //! is not the chosen record's (typed over it, or matching none) is refused.
        QString Texto;
        QString Confirmado;
    };
    //! A box with a typed edit: its text as typed.
    struct Texto
    {
        bool Marcada = false;
        QString Texto;
    };
    //! A box that enables a labelled inner box.
    struct Doble
    {
        bool Marcada = false;
        bool Interior = false;
    };

    Busqueda RegimenIVA, FormaPago, DocumentoPago, FormaPagoVacaciones, Tarifa, Moneda, Grupo, TipoCliente, Zona,
        AgenteVenta, AgenciaTransporte, BancoRemesa, ModeloAlbaran, ModeloFactura;
    //! The portfolio of "Forma de Pago" / "Documento de Pago", and that of the vacation terms.
    int IDCartera = 0;
    int IDCarteraVacaciones = 0;
    Texto FormaEnvio, Comision, CuentaContable, RiesgoConcedido, CreditoCaucion, DtoTotalPie, MinimoFacturar,
        MesVacaciones, DiaPagoVacaciones, CopiasFactura;
    struct
    {
        bool Marcada = false;
        //! Invalid: the picker shows no date.
        QDate Fecha;
    } FechaReduccion;
    struct
    {
        bool Marcada = false;
        QString Textos[2];
    } Descuentos;
    struct
    {
        bool Marcada = false;
        QString Textos[3];
    } DiasPago;
    //! The route edit: checked like the others, it sets no column itself.
    Busqueda Rutas;
    //! The ten characteristics: the id kept in each search edit's Tag, and their captions.
    Busqueda Caracteristicas[10];
    QString NombresCaracteristicas[10];
    struct
    {
        bool Marcada = false;
        //! 0 "Facturación Agrupada", 1 accumulated, 2 one invoice per delivery note.
        int Elegido = 0;
    } TiposFacturacion;
    Doble PortesPagados, ClienteProspecto, AccesoWeb, AlbaranValorado, FacturacionDirecciones;
};

//! The columns of CLIENTES the bulk change may set, in the order it collects them.
const QStringList &ColumnasModificables();

//! The assignments of one run, in the order of the boxes, one or more per ticked box (see the
//! table in the .cpp). A typed number is read with "," or "." before its decimals; the whole-number
//! columns (days, month, copies) take whole numbers only; a text longer than its column is
//! refused; a search edit whose text is not the record chosen in it is refused. On bad input the
//! list is empty and `error` names the field.
QList<AsignacionCliente> AsignacionesModificacion(const EstadoModificacion &e, QString *error);

//! A number typed in an edit of the bulk change: "," or "." before the decimals, no thousands
//! separator; `ok` false when the text is not such a number.
double NumeroTecleado(const QString &texto, bool *ok);

//! What the route panel asks for each customer of a run.
enum class AccionRuta { Ninguna, Insertar, Borrar, Modificar };

struct RutasModificacion
{
    AccionRuta Accion = AccionRuta::Ninguna;
    int RutaA = 0;
    int RutaB = 0;
    //! 1: route B becomes the customer's main route (CLIENTES.RUTA) when it replaces A.
    int Principal = 0;
};

//! A customer of the list the run works on.
struct ClienteModificacion
{
    int Id = 0;
    QString Codigo;
};

//! The statements of one phase of a bulk change, on a transaction of its own: the customers'
//! updates and then the route action, committed together; a failing statement rolls the whole
//! phase back. A failing route insert (the server's PRINSERTARCLIENTERUTA) is not such a failure:
//! that customer keeps his routes, the run goes on and the customer is listed in `RutasFallidas`.
class FaseModificacion
{
public:
    explicit FaseModificacion(data::IBDatabase &db);
    ~FaseModificacion();

    //! The update of each customer sets these assignments (none: no update is made unless
    //! `Auditoria`); with `Auditoria` also the user and moment of the change.
    QList<AsignacionCliente> Asignaciones;
    bool Auditoria = false;
    int Usuario = 0;
    //! Runs the route action after the updates (AccionRuta::Ninguna: none).
    RutasModificacion Rutas;

    //! Runs the phase over `clientes` and commits it. On a failure everything of the phase is
    //! rolled back, the error is kept in `Error` and the answer is false.
    bool Ejecutar(const QList<ClienteModificacion> &clientes);

    //! The codes of the customers whose route the server's procedure refused.
    QStringList RutasFallidas;
    std::exception_ptr Error;

    //! The UPDATE statement of one customer for a list of assignments (the values are its
    //! parameters P1, P2 ...; the customer is ParIdCliente).
    static QString SentenciaActualizacion(const QList<AsignacionCliente> &asignaciones, bool auditoria);

private:
    void actualizar(int cliente);
    void ruta(const ClienteModificacion &c);
    bool tieneRuta(int cliente, int ruta);
    void ejecutar(const QString &sql, const QList<QPair<QString, QVariant>> &parametros);

    data::IBDatabase &m_db;
    data::IBTransaction *m_tr;
};
