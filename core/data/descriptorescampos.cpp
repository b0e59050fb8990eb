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

void DescriptoresCampos::CrearDescriptores()
{
    ListaAccesos = ListaAccesoCamposSesion;
    ListaCampos = std::make_unique<TqnListaCampos>();
    const QString prefijo = m_dataSet.objectName().toUpper();
    for (int i = 0; i < m_dataSet.fieldCount(); ++i) {
        data::Field *f = m_dataSet.field(i);
        auto campo = std::make_unique<TqnCampo>();
        campo->Field = f;
        if (ListaAccesos)
            campo->SetNivelAcceso(ListaAccesos, prefijo + f->fieldName());
        ListaCampos->Add(std::move(campo));
        if (f->fieldKind() == data::FieldKind::Lookup && f->lookupDataSet()
            && !f->lookupDataSet()->isActive())
            f->lookupDataSet()->open();
    }
}
