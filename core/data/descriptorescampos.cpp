/*
 * Keeps one display descriptor per dataset field, in field order. CrearDescriptores builds the
 * list and takes the session's access list; until then lookups give null and the setters do
 * nothing. When the fields are replaced, RehacerDescriptores builds a new list and carries
 * settings over by field name.
 */
#include "core/data/descriptorescampos.h"

#include "platform/dataset/dataset.h"

DescriptoresCampos::DescriptoresCampos(data::DataSet &dataSet) : m_dataSet(dataSet) {}

DescriptoresCampos::~DescriptoresCampos() = default;

TqnCampo *DescriptoresCampos::GetqnCampo(const data::Field *Campo) const
{
    if (!Campo || !ListaCampos)
        return nullptr;
    return ListaCampos->Buscar(Campo);
}

void DescriptoresCampos::SetqnCampo(data::Field *Campo, int Tipo, int AccesoVisualizacion,
                                    const QString &TextoNoAccesoVisualizacion, double CambioMoneda,
                                    int Decimales, bool SeparadorMiles,
                                    const QString &TextoFijoAnterior,
                                    const QString &TextoFijoPosterior, bool GetText)
{
    TqnCampo *c = GetqnCampo(Campo);
    if (!c)
        return;
    c->Tipo = Tipo;
    if (AccesoVisualizacion != -1)
        c->AccesoVisualizacion = AccesoVisualizacion;
    c->TextoNoAccesoVisualizacion = TextoNoAccesoVisualizacion;
    c->CambioMoneda = CambioMoneda;
    c->Decimales = Decimales;
    c->SeparadorMiles = SeparadorMiles;
    c->TextoFijoAnterior = TextoFijoAnterior;
    c->TextoFijoPosterior = TextoFijoPosterior;
    c->GetText = GetText;
    c->PorClase = false;
    // The mask is built from the two number settings: 2 decimals with thousands give #,##0.00, and
    // 0 decimals without them give #0. Other kinds keep the mask they had.
    if (Tipo >= 1 && Tipo <= 3) {
        QString mascara = SeparadorMiles ? QStringLiteral("#,##0") : QStringLiteral("#0");
        if (Decimales > 0)
            mascara += u'.' + QString(Decimales, u'0');
        c->MascaraVisualizacion = mascara;
    }
}

bool DescriptoresCampos::EsCampoValido(const QString &nombre) const
{
    return m_dataSet.findField(nombre) != nullptr;
}

std::unique_ptr<TqnCampo> DescriptoresCampos::NuevoDescriptor(data::Field *f, const QString &prefijo) const
{
    auto campo = std::make_unique<TqnCampo>();
    campo->Field = f;
    // The access key is the dataset's name in capitals followed directly by the field name:
    // dataset qVentas and field TOTAL give QVENTASTOTAL. Renaming the dataset object therefore
    // changes the levels its fields get.
    if (ListaAccesos)
        campo->SetNivelAcceso(ListaAccesos, prefijo + f->fieldName());
    return campo;
}

void DescriptoresCampos::RehacerDescriptores(const QStringList &previousNames)
{
    if (!ListaCampos)
        return;
    // The old descriptors point at fields that are gone: they are matched by position with the
    // names those fields had.
    std::unique_ptr<TqnListaCampos> anterior = std::move(ListaCampos);
    ListaCampos = std::make_unique<TqnListaCampos>();
    const QString prefijo = m_dataSet.objectName().toUpper();
    for (int i = 0; i < m_dataSet.fieldCount(); ++i) {
        data::Field *f = m_dataSet.field(i);
        TqnCampo *previo = nullptr;
        // Position j must mean the same field in both lists, and the double bound covers lists of
        // different length. With old fields A, B, C and new fields B, D, B takes descriptor 1 and
        // D gets a fresh one. An empty previousNames makes every descriptor fresh.
        for (int j = 0; !previo && j < previousNames.size() && j < anterior->Count(); ++j) {
            if (previousNames[j].compare(f->fieldName(), Qt::CaseInsensitive) == 0)
                previo = anterior->Items(j);
        }
        if (!previo) {
            ListaCampos->Add(NuevoDescriptor(f, prefijo));
            continue;
        }
        // Copies all settings, the access level included, so the access list is not asked again.
        // Only the field pointer must change, as the copied one points at the replaced field.
        auto campo = std::make_unique<TqnCampo>(*previo);
        campo->Field = f;
        ListaCampos->Add(std::move(campo));
    }
}

void DescriptoresCampos::CrearDescriptores()
{
    // Taken before the loop because NuevoDescriptor reads the levels from it.
    ListaAccesos = ListaAccesoCamposSesion;
    ListaCampos = std::make_unique<TqnListaCampos>();
    const QString prefijo = m_dataSet.objectName().toUpper();
    for (int i = 0; i < m_dataSet.fieldCount(); ++i) {
        data::Field *f = m_dataSet.field(i);
        ListaCampos->Add(NuevoDescriptor(f, prefijo));
        if (f->fieldKind() == data::FieldKind::Lookup && f->lookupDataSet()
            && !f->lookupDataSet()->isActive())
            f->lookupDataSet()->open();
    }
}
