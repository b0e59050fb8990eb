/*
 * Turns the ticked edits of a bulk change of customers into column assignments and applies them,
 * with the route changes, in one transaction. AsignacionesModificacion checks the edits and gives
 * either the assignments or a message. FaseModificacion then runs one UPDATE per customer from its
 * Asignaciones and the statements on routes from Rutas. Ejecutar commits the whole run or rolls it
 * back and keeps the exception in Error; only a refused route insertion lets the run go on, noted
 * in RutasFallidas.
 */
#include "reports/estadisticas/estadisticasarticulos/modificacionclientes.h"

#include "platform/firebird/statement.h"
#include "platform/sqldata/ibdatabase.h"
#include "platform/sqldata/ibsql.h"
#include "platform/sqldata/ibtransaction.h"

#include <QDateTime>
#include <QRegularExpression>

#include <stdexcept>

namespace {

// An invalid QVariant, the value that stands for NULL in an assignment.
const QVariant kNulo;

// What an empty edit writes: nothing, NULL or 0.
enum class Vacio { Nada, Nulo, Cero };

// Collects the assignments of one run; the first bad edit stops it with its message.
struct Recolector
{
    // The position matters: the first assignment becomes the parameter P1, the second P2, and so
    // on.
    QList<AsignacionCliente> lista;
    QString error;

    // Does not look for repeated columns. Whoever may write one twice has to ask tiene first,
    // because an UPDATE cannot set the same column two times.
    void poner(const char *columna, const QVariant &valor)
    {
        lista.append({QLatin1String(columna), valor});
    }
    bool tiene(const char *columna) const
    {
        for (const AsignacionCliente &a : lista)
            if (a.Columna == QLatin1String(columna))
                return true;
        return false;
    }
    // A chosen id, or `vacio` (nothing written when invalid) when none is chosen.
    void id(const EstadoModificacion::Busqueda &b, const char *columna, bool nuloSiNoElegido)
    {
        // An edit that is not ticked leaves its column out of the UPDATE, so the customers keep
        // their values.
        if (!b.Marcada)
            return;
        // Ids count from 1; 0 or less means that no record is chosen.
        if (b.Id > 0)
            poner(columna, b.Id);
        else if (nuloSiNoElegido)
            poner(columna, kNulo);
    }
    void fallo(const QString &campo, const QString &porque)
    {
        // Keeps the first message only. The checks go on after it, but their assignments are
        // discarded at the end.
        if (error.isEmpty())
            error = QStringLiteral("El campo \"") + campo + QStringLiteral("\" ") + porque;
    }
    // A ticked search edit that shows a text other than the record chosen in it: the text matches
    // no record, or was typed over the chosen one. Writing the old record, or none, under a text
    // that says otherwise would change every customer of the run behind the user's back.
    void busqueda(const EstadoModificacion::Busqueda &b, const QString &campo)
    {
        if (!b.Marcada)
            return;
        const QString t = b.Texto.trimmed();
        // An empty edit is no error here; what it writes is settled later, when the column is
        // assigned.
        if (t.isEmpty())
            return;
        // Spaces around either text do not count, but case does. With "Contado" chosen and
        // "Contado 30" typed over it, the second message appears; with no record chosen, the
        // first.
        const QString elegido = b.Confirmado.trimmed();
        if (b.Id <= 0 || elegido.isEmpty())
            fallo(campo, QStringLiteral("no corresponde a ningún registro: \"%1\". Elija uno en su búsqueda "
                                        "o deje el campo vacío.")
                             .arg(t));
        else if (t != elegido)
            fallo(campo, QStringLiteral("muestra \"%1\", pero el registro elegido es \"%2\". Elija el registro "
                                        "en su búsqueda.")
                             .arg(t, elegido));
    }
    // A typed text: empty gives NULL; longer than the column is refused.
    void vacio(const char *columna, Vacio v)
    {
        // Vacio::Nada matches neither case, so the column is not written at all.
        if (v == Vacio::Nulo)
            poner(columna, kNulo);
        else if (v == Vacio::Cero)
            poner(columna, 0);
    }
    // The text is not trimmed, so one made of spaces is written as it is. A text too long is
    // refused and not cut: 26 characters for FORMAENVIO, which takes 25, stop the run with a
    // message.
    void texto(const QString &t, const char *columna, int longitud, const QString &campo)
    {
        if (t.isEmpty()) {
            poner(columna, kNulo);
            return;
        }
        if (t.size() > longitud) {
            fallo(campo, QStringLiteral("admite como mucho %1 caracteres: \"%2\"").arg(longitud).arg(t));
            return;
        }
        poner(columna, t);
    }
    // A typed number: empty gives `v`; `entero` takes whole numbers only.
    void numero(const QString &t, const char *columna, const QString &campo, Vacio v, bool entero)
    {
        // Trimmed first, so an edit holding only spaces counts as empty.
        const QString limpio = t.trimmed();
        if (limpio.isEmpty()) {
            vacio(columna, v);
            return;
        }
        bool ok = false;
        const double n = NumeroTecleado(limpio, &ok);
        if (!ok) {
            fallo(campo, QStringLiteral("no es un número: \"") + t + QLatin1Char('"'));
            return;
        }
        if (entero) {
            // Accepts whole values in the 16-bit range: "3,0" is written as 3, while "3,5" and
            // "40000" are refused.
            if (n != double(qint64(n)) || n < -32768 || n > 32767) {
                fallo(campo, QStringLiteral("no es un número entero válido: \"") + t + QLatin1Char('"'));
                return;
            }
            poner(columna, int(n));
            return;
        }
        poner(columna, n);
    }
};

} // namespace

double NumeroTecleado(const QString &texto, bool *ok)
{
    // Optional sign, digits and at most one comma or point: "12", "12,5", "12," and ",5" pass;
    // "1.234,50", "1e5" and an empty text do not. There is no thousands separator, so "1.234" is a
    // little over one.
    static const QRegularExpression forma(QStringLiteral("^[+-]?(\\d+([.,]\\d*)?|[.,]\\d+)$"));
    const QString t = texto.trimmed();
    if (!forma.match(t).hasMatch()) {
        if (ok)
            *ok = false;
        return 0;
    }
    QString c = t;
    c.replace(QLatin1Char(','), QLatin1Char('.'));
    return c.toDouble(ok);
}

// The list is built once, on the first call. A column that AsignacionesModificacion may write has
// to be here, or SentenciaActualizacion throws. RUTA is absent because the route changes use
// statements of their own.
const QStringList &ColumnasModificables()
{
    static const QStringList columnas = [] {
        QStringList l = {QStringLiteral("REGIMENIVA"),        QStringLiteral("FORMAPAGO"),
                         QStringLiteral("CARTERA"),           QStringLiteral("FORMAPAGOVACACIONES"),
                         QStringLiteral("TARIFA"),            QStringLiteral("MONEDA"),
                         QStringLiteral("GRUPOCLIENTES"),     QStringLiteral("TIPOCLIENTE"),
                         QStringLiteral("ZONA"),              QStringLiteral("AGENTEVENTA"),
                         QStringLiteral("AGENCIATRANSPORTE"), QStringLiteral("BANCOREMESA"),
                         QStringLiteral("MODELOALBARAN"),     QStringLiteral("MODELOFACTURA"),
                         QStringLiteral("FORMAENVIO"),        QStringLiteral("COMISION"),
                         QStringLiteral("CUENTACONTABLE"),    QStringLiteral("RIESGOCONCEDIDO"),
                         QStringLiteral("CODIGOCREDITOCAUCION"), QStringLiteral("FECHAREDUCCIONCREDITOCAUC"),
                         QStringLiteral("DTOTOTALPIEFACTURA"), QStringLiteral("DESCUENTO1"),
                         QStringLiteral("DESCUENTO2"),        QStringLiteral("DIAFIJOPAGO1"),
                         QStringLiteral("DIAFIJOPAGO2"),      QStringLiteral("DIAFIJOPAGO3"),
                         QStringLiteral("MINIMOAFACTURAR"),   QStringLiteral("MESVACACIONES"),
                         QStringLiteral("DIAPAGOVACACIONES")};
        // Gives CARACTERISTICACLIENTE1 to CARACTERISTICACLIENTE10, the names the assignments build
        // from their index.
        for (int n = 1; n <= 10; ++n)
            l << QStringLiteral("CARACTERISTICACLIENTE%1").arg(n);
        l << QStringLiteral("FACTURAAGRUPADA") << QStringLiteral("FACTURAACUMULADA")
          << QStringLiteral("FACTURAPORALBARAN") << QStringLiteral("COPIASFACTURA")
          << QStringLiteral("TRANSPORTEINCLUIDO") << QStringLiteral("CLIENTEFUTURO") << QStringLiteral("ACCESO_WEB")
          << QStringLiteral("ALBARANVALORADO") << QStringLiteral("FACTURACION_DIRECCION_ENVIO");
        return l;
    }();
    return columnas;
}

// An empty result has two meanings, nothing ticked or a bad edit, so the caller has to look at the
// message to tell them apart.
QList<AsignacionCliente> AsignacionesModificacion(const EstadoModificacion &e, QString *error)
{
    Recolector r;
    const Vacio cero = Vacio::Cero, nulo = Vacio::Nulo;
    // Every search edit first, in the order of the pages.
    r.busqueda(e.RegimenIVA, QStringLiteral("Régimen IVA"));
    r.busqueda(e.FormaPago, QStringLiteral("Forma de Pago"));
    // Only checked here: this edit has no column of its own and acts through the portfolio,
    // IDCartera.
    r.busqueda(e.DocumentoPago, QStringLiteral("Documento de Pago"));
    r.busqueda(e.Tarifa, QStringLiteral("Tarifa"));
    r.busqueda(e.Grupo, QStringLiteral("Grupo / Cadena"));
    r.busqueda(e.TipoCliente, QStringLiteral("Tipo de Cliente"));
    r.busqueda(e.Zona, QStringLiteral("Zona"));
    r.busqueda(e.Moneda, QStringLiteral("Moneda"));
    r.busqueda(e.AgenteVenta, QStringLiteral("Agente de Venta"));
    r.busqueda(e.AgenciaTransporte, QStringLiteral("Agencia Transporte"));
    r.busqueda(e.BancoRemesa, QStringLiteral("Banco Remesa"));
    // Checked like the others but never assigned, as routes are changed by FaseModificacion::ruta.
    r.busqueda(e.Rutas, QStringLiteral("Rutas"));
    r.busqueda(e.ModeloAlbaran, QStringLiteral("Modelo Albarán"));
    r.busqueda(e.ModeloFactura, QStringLiteral("Modelo Factura"));
    r.busqueda(e.FormaPagoVacaciones, QStringLiteral("Forma de Pago (Vacaciones)"));
    // A characteristic without a name of its own is called by its number in the message, so index
    // 0 reads "Característica 1".
    for (int n = 0; n < 10; ++n)
        r.busqueda(e.Caracteristicas[n], e.NombresCaracteristicas[n].isEmpty()
                                             ? QStringLiteral("Característica %1").arg(n + 1)
                                             : e.NombresCaracteristicas[n]);
    // With false, a ticked edit with no record chosen writes nothing: tax regime, tariff and
    // currency are never emptied. The edits passed with true further down write NULL in that case.
    r.id(e.RegimenIVA, "REGIMENIVA", false);
    // The ordinary portfolio: with the payment terms chosen, or "Documento de Pago" ticked alone
    // with a portfolio chosen. A portfolio of 0 (terms without one) is written as none.
    const QVariant cartera = e.IDCartera > 0 ? QVariant(e.IDCartera) : kNulo;
    // Payment terms ticked with none chosen do not clear FORMAPAGO; the second branch may still
    // write the portfolio on its own.
    if (e.FormaPago.Marcada && e.FormaPago.Id > 0) {
        r.poner("FORMAPAGO", e.FormaPago.Id);
        r.poner("CARTERA", cartera);
    } else if (e.DocumentoPago.Marcada && e.IDCartera > 0) {
        r.poner("CARTERA", cartera);
    }
    // Unlike the ordinary terms, the vacation ones are cleared with NULL when ticked with none
    // chosen, and CARTERA is then left alone. With terms chosen, their portfolio is written only
    // if no ordinary one was.
    if (e.FormaPagoVacaciones.Marcada) {
        if (e.FormaPagoVacaciones.Id > 0) {
            r.poner("FORMAPAGOVACACIONES", e.FormaPagoVacaciones.Id);
            // One CARTERA per statement: the ordinary portfolio wins over the vacation terms' one.
            if (!r.tiene("CARTERA"))
                r.poner("CARTERA", e.IDCarteraVacaciones > 0 ? QVariant(e.IDCarteraVacaciones) : kNulo);
        } else {
            r.poner("FORMAPAGOVACACIONES", kNulo);
        }
    }
    r.id(e.Tarifa, "TARIFA", false);
    r.id(e.Moneda, "MONEDA", false);
    r.id(e.Grupo, "GRUPOCLIENTES", true);
    r.id(e.TipoCliente, "TIPOCLIENTE", true);
    r.id(e.Zona, "ZONA", true);
    r.id(e.AgenteVenta, "AGENTEVENTA", true);
    r.id(e.AgenciaTransporte, "AGENCIATRANSPORTE", true);
    r.id(e.BancoRemesa, "BANCOREMESA", true);
    r.id(e.ModeloAlbaran, "MODELOALBARAN", true);
    r.id(e.ModeloFactura, "MODELOFACTURA", true);
    if (e.FormaEnvio.Marcada)
        r.texto(e.FormaEnvio.Texto, "FORMAENVIO", 25, QStringLiteral("Forma Envío"));
    // The fourth argument is what an empty edit writes: 0 for the commission, NULL for the granted
    // risk. A typed "4,5" is written as 4.5.
    if (e.Comision.Marcada)
        r.numero(e.Comision.Texto, "COMISION", QStringLiteral("Comisión"), cero, false);
    if (e.CuentaContable.Marcada)
        r.texto(e.CuentaContable.Texto, "CUENTACONTABLE", 10, QStringLiteral("Cuenta Contable"));
    if (e.RiesgoConcedido.Marcada)
        r.numero(e.RiesgoConcedido.Texto, "RIESGOCONCEDIDO", QStringLiteral("Riesgo Concedido"), nulo, false);
    if (e.CreditoCaucion.Marcada)
        r.texto(e.CreditoCaucion.Texto, "CODIGOCREDITOCAUCION", 10, QStringLiteral("Crédito y Caución"));
    // The day is written as a timestamp at midnight; without a valid date the column is cleared.
    if (e.FechaReduccion.Marcada)
        r.poner("FECHAREDUCCIONCREDITOCAUC",
                e.FechaReduccion.Fecha.isValid() ? QVariant(QDateTime(e.FechaReduccion.Fecha, QTime(0, 0))) : kNulo);
    if (e.DtoTotalPie.Marcada)
        r.numero(e.DtoTotalPie.Texto, "DTOTOTALPIEFACTURA", QStringLiteral("% Dto Total Pie Fac."), cero, false);
    // One tick governs both columns, so both are written: "10" and an empty edit give 10 and 0,
    // replacing whatever second discount the customers had.
    if (e.Descuentos.Marcada) {
        r.numero(e.Descuentos.Textos[0], "DESCUENTO1", QStringLiteral("% Dtos en línea"), cero, false);
        r.numero(e.Descuentos.Textos[1], "DESCUENTO2", QStringLiteral("% Dtos en línea"), cero, false);
    }
    // Here too one tick writes every column: with 15 in the first edit and the others empty, the
    // second and third days become NULL.
    if (e.DiasPago.Marcada) {
        static const char *const columnas[] = {"DIAFIJOPAGO1", "DIAFIJOPAGO2", "DIAFIJOPAGO3"};
        for (int i = 0; i < 3; ++i)
            r.numero(e.DiasPago.Textos[i], columnas[i], QStringLiteral("Días f. de pago"), nulo, true);
    }
    if (e.MinimoFacturar.Marcada)
        r.numero(e.MinimoFacturar.Texto, "MINIMOAFACTURAR", QStringLiteral("Min. Facturar"), cero, false);
    if (e.MesVacaciones.Marcada)
        r.numero(e.MesVacaciones.Texto, "MESVACACIONES", QStringLiteral("Mes Vacaciones"), nulo, true);
    if (e.DiaPagoVacaciones.Marcada)
        r.numero(e.DiaPagoVacaciones.Texto, "DIAPAGOVACACIONES", QStringLiteral("Día f. de pago Vacac."), nulo, true);
    for (int n = 0; n < 10; ++n) {
        const EstadoModificacion::Busqueda &c = e.Caracteristicas[n];
        // A ticked characteristic with none chosen is cleared. The columns count from 1 and the
        // array from 0, hence the n + 1.
        if (c.Marcada) {
            const QByteArray columna = "CARACTERISTICACLIENTE" + QByteArray::number(n + 1);
            r.lista.append({QString::fromLatin1(columna), c.Id > 0 ? QVariant(c.Id) : kNulo});
        }
    }
    // The three marks are written together, so choosing one type switches the other two off. An
    // Elegido outside 0 to 2 sets all three to 0.
    if (e.TiposFacturacion.Marcada) {
        r.poner("FACTURAAGRUPADA", e.TiposFacturacion.Elegido == 0 ? 1 : 0);
        r.poner("FACTURAACUMULADA", e.TiposFacturacion.Elegido == 1 ? 1 : 0);
        r.poner("FACTURAPORALBARAN", e.TiposFacturacion.Elegido == 2 ? 1 : 0);
    }
    // An empty number of copies leaves the column untouched, neither NULL nor 0.
    if (e.CopiasFactura.Marcada)
        r.numero(e.CopiasFactura.Texto, "COPIASFACTURA", QStringLiteral("Copias Factura"), Vacio::Nada, true);
    // Marcada says whether the column is written and Interior with which value: ticked with
    // Interior off writes 0, which differs from not ticked, where the customers keep theirs.
    const std::pair<const EstadoModificacion::Doble *, const char *> dobles[] = {
        {&e.PortesPagados, "TRANSPORTEINCLUIDO"}, {&e.ClienteProspecto, "CLIENTEFUTURO"},
        {&e.AccesoWeb, "ACCESO_WEB"},             {&e.AlbaranValorado, "ALBARANVALORADO"},
        {&e.FacturacionDirecciones, "FACTURACION_DIRECCION_ENVIO"}};
    for (const auto &[d, columna] : dobles)
        if (d->Marcada)
            r.poner(columna, d->Interior ? 1 : 0);
    // Written on success as well, which clears a message left from an earlier call.
    if (error)
        *error = r.error;
    // One bad edit discards every assignment, so a run is never applied in part because of it.
    if (!r.error.isEmpty())
        return {};
    return r.lista;
}

// The transaction is created but not started; Ejecutar does that. The database is held by
// reference and has to outlive this object.
FaseModificacion::FaseModificacion(data::IBDatabase &db) : m_db(db), m_tr(new data::IBTransaction)
{
    m_tr->setObjectName(QStringLiteral("IBTransModificacionClientes"));
    // With nowait, a customer locked by another transaction raises an error at once instead of
    // making the run wait, and Ejecutar then undoes everything. The other two let reads see the
    // latest committed version of a row.
    m_tr->params = {QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")};
    m_tr->defaultAction = data::IBTransaction::Action::Rollback;
    m_tr->setDefaultDatabase(&m_db);
}

FaseModificacion::~FaseModificacion()
{
    if (m_tr->inTransaction()) {
        // An exception leaving a destructor would end the program, so a failing rollback is
        // swallowed and the transaction is still deleted.
        try {
            m_tr->rollback();
        } catch (...) {
        }
    }
    delete m_tr;
}

// With auditing and the columns COMISION and ZONA, the SET part is USUARIOMODIFICACION =
// :ParUsuario, FECHAMODIFICACION = :ParFecha, COMISION = :P1, ZONA = :P2. With neither auditing
// nor assignments it would be empty and the statement invalid; Ejecutar does not call it then.
QString FaseModificacion::SentenciaActualizacion(const QList<AsignacionCliente> &asignaciones, bool auditoria)
{
    QStringList partes;
    if (auditoria)
        partes << QStringLiteral("USUARIOMODIFICACION = :ParUsuario") << QStringLiteral("FECHAMODIFICACION = :ParFecha");
    for (int i = 0; i < asignaciones.size(); ++i) {
        // Column names come only from the fixed table, never from outside.
        if (!ColumnasModificables().contains(asignaciones[i].Columna))
            throw std::invalid_argument("columna no modificable");
        partes << asignaciones[i].Columna + QStringLiteral(" = :P") + QString::number(i + 1);
    }
    return QStringLiteral("UPDATE CLIENTES SET ") + partes.join(QStringLiteral(", "))
           + QStringLiteral(" WHERE IDCLIENTES = :ParIdCliente");
}

// Runs one statement inside the transaction of the run. Values are bound by name, so their order
// is free. Errors go up to the caller, which for most statements means to the rollback in
// Ejecutar.
void FaseModificacion::ejecutar(const QString &sql, const QList<QPair<QString, QVariant>> &parametros)
{
    data::IBSQL s;
    s.setDatabase(&m_db);
    s.setTransaction(m_tr);
    s.sql = QStringList{sql};
    for (const auto &p : parametros)
        s.setParam(p.first, p.second);
    s.execQuery();
}

void FaseModificacion::actualizar(int cliente)
{
    QList<QPair<QString, QVariant>> p;
    if (Auditoria) {
        p.append({QStringLiteral("ParUsuario"), Usuario});
        // Taken for each customer, so the modification times within a run may differ slightly.
        p.append({QStringLiteral("ParFecha"), QDateTime::currentDateTime()});
    }
    // The numbering has to follow that of SentenciaActualizacion, P1 for the first assignment, or
    // values would land in the wrong columns.
    for (int i = 0; i < Asignaciones.size(); ++i)
        p.append({QStringLiteral("P") + QString::number(i + 1), Asignaciones[i].Valor});
    p.append({QStringLiteral("ParIdCliente"), cliente});
    ejecutar(SentenciaActualizacion(Asignaciones, Auditoria), p);
}

// Reads in the run's own transaction, so it sees the route changes already made but not yet
// committed. A null or 0 route counts as not having it.
bool FaseModificacion::tieneRuta(int cliente, int ruta)
{
    data::IBSQL s;
    s.setDatabase(&m_db);
    s.setTransaction(m_tr);
    s.sql = QStringList{QStringLiteral("SELECT RUTA FROM CLIENTESRUTAS"), QStringLiteral("WHERE CLIENTE = :IDCLIENTE"),
                        QStringLiteral("AND RUTA = :IDRUTA")};
    s.setParam(QStringLiteral("IDCLIENTE"), cliente);
    s.setParam(QStringLiteral("IDRUTA"), ruta);
    s.execQuery();
    return s.statement()->hasRow() && !s.statement()->isNull(0) && s.statement()->value(0).toInt() != 0;
}

void FaseModificacion::ruta(const ClienteModificacion &c)
{
    const int a = Rutas.RutaA;
    const int b = Rutas.RutaB;
    auto insertar = [&](int r) {
        // The server's procedure may refuse the pair: the customer keeps his routes.
        try {
            ejecutar(QStringLiteral("EXECUTE PROCEDURE PRINSERTARCLIENTERUTA(:PARCLIENTE, :PARRUTA)"),
                     {{QStringLiteral("PARCLIENTE"), c.Id}, {QStringLiteral("PARRUTA"), r}});
        } catch (const std::exception &) {
            // The failure stays with this customer: his code is noted, the exception goes no
            // further and the run continues with the next one.
            RutasFallidas << c.Codigo;
        }
    };
    switch (Rutas.Accion) {
    case AccionRuta::Insertar:
        // Customers who already have the route are skipped, so they do not end up among the failed
        // ones.
        if (a > 0 && !tieneRuta(c.Id, a))
            insertar(a);
        break;
    case AccionRuta::Borrar:
        if (a <= 0)
            break;
        // The main route is cleared first, and only where it is the one being removed, so nobody
        // keeps as main a route he no longer has. A customer with another main route keeps it.
        ejecutar(QStringLiteral("UPDATE CLIENTES SET RUTA = NULL WHERE IDCLIENTES = :ParIdCliente AND RUTA = :ParRuta"),
                 {{QStringLiteral("ParIdCliente"), c.Id}, {QStringLiteral("ParRuta"), a}});
        if (tieneRuta(c.Id, a))
            ejecutar(QStringLiteral("DELETE FROM CLIENTESRUTAS WHERE RUTA = :ParRuta AND CLIENTE = :ParIdCliente"),
                     {{QStringLiteral("ParIdCliente"), c.Id}, {QStringLiteral("ParRuta"), a}});
        break;
    case AccionRuta::Modificar: {
        // A replacement needs both routes; with either missing nothing is changed.
        if (a <= 0 || b <= 0)
            break;
        // Makes B the main route of the customer whatever it was before, whether or not he had A.
        if (Rutas.Principal == 1)
            ejecutar(QStringLiteral("UPDATE CLIENTES SET RUTA = :ParRuta WHERE IDCLIENTES = :ParIdCliente"),
                     {{QStringLiteral("ParIdCliente"), c.Id}, {QStringLiteral("ParRuta"), b}});
        const bool conA = tieneRuta(c.Id, a);
        const bool conB = tieneRuta(c.Id, b);
        // Replacing route 3 with 7: a customer with only 3 has that row turned into 7, and one
        // with neither gets 7 inserted. One who already has 7 is left as he is, since changing 3
        // as well would give him 7 twice.
        if (conA && !conB)
            ejecutar(QStringLiteral("UPDATE CLIENTESRUTAS SET RUTA = :ParRutaB WHERE RUTA = :ParRutaA "
                                    "AND CLIENTE = :ParIdCliente"),
                     {{QStringLiteral("ParIdCliente"), c.Id},
                      {QStringLiteral("ParRutaA"), a},
                      {QStringLiteral("ParRutaB"), b}});
        else if (!conA && !conB)
            insertar(b);
        break;
    }
    case AccionRuta::Ninguna:
        break;
    }
}

// Returns true once everything is committed, also for an empty list. The results of a previous run
// are cleared first, so the object can be used again.
bool FaseModificacion::Ejecutar(const QList<ClienteModificacion> &clientes)
{
    RutasFallidas.clear();
    Error = nullptr;
    try {
        m_tr->startTransaction();
        // With auditing on, the customers are stamped even when only routes change. Without
        // auditing or assignments there would be nothing to set, so the UPDATE is skipped.
        if (Auditoria || !Asignaciones.isEmpty())
            for (const ClienteModificacion &c : clientes)
                actualizar(c.Id);
        if (Rutas.Accion != AccionRuta::Ninguna)
            for (const ClienteModificacion &c : clientes)
                ruta(c);
        // Inside the try, so a commit that fails is rolled back and reported like any other error.
        m_tr->commit();
        return true;
    } catch (...) {
        // Kept before the rollback, whose own failure is swallowed below so that the caller gets
        // the first cause.
        Error = std::current_exception();
        try {
            if (m_tr->inTransaction())
                m_tr->rollback();
        } catch (...) {
        }
        // Nothing of the run remains, so its list of refused routes would mislead; the list only
        // has meaning after a commit.
        RutasFallidas.clear();
        return false;
    }
}
