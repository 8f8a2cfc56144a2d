/*
 * Implements the COBA request form's norm over a main record and three grids: stands, thinnings,
 * and harvest-with-reforestation rows. Once the form description has loaded, the constructor links
 * the rules. They are a key relation on the stand number, before-post checks that show an error
 * and call Abort, and data-change handlers. The handlers keep the main record's affected surface
 * equal to the stands' sum and set each activity grid's footer to the total surface of the stands
 * it names. Opening a document recomputes those footers and moves the stands' caption. The checks
 * do nothing while Guardando is set.
 */
#include "tformcoba.h"

#include "abort.h"
#include "builtform.h"
#include "chileantext.h"
#include "classregistry.h"
#include "componentesformulario.h"
#include "connection.h"
#include "dataset.h"
#include "datasource.h"
#include "dbgrid.h"
#include "field.h"
#include "gridcolumn.h"
#include "gridfooter.h"
#include "util_bbdd.h"

#include <cmath>

BRENVIK_REGISTER_WINDOW(TFormCOBA, "TFormCOBA");

namespace {

// A number of a field or of a query's text; null and empty count as 0.
double numero(const QVariant &v)
{
    // A null field or an empty query result counts as 0.
    if (v.isNull())
        return 0;
    if (v.typeId() == QMetaType::QString)
        return ChileanText::toDouble(v.toString()).value_or(v.toString().toDouble());
    return v.toDouble();
}

bool vacio(const Field *f)
{
    // A blank text counts as empty, so checks skip a field holding only spaces.
    return !f || f->IsNull() || f->AsString().trimmed().isEmpty();
}

} // namespace

TFormCOBA::TFormCOBA(QWidget *owner)
    : TFormDescrito(owner, QStringLiteral("COBA"))
{
    // Without a form description there are no datasets, so no rules are linked.
    if (!m_formulario)
        return;
    enlazarReglas();
}

void TFormCOBA::Nuevo()
{
    if (!NuevoDescrito())
        return;
    Maximizar();
}

void TFormCOBA::InicializarDatasetPpal(const QString &nombreCompleto)
{
    TFormDescrito::InicializarDatasetPpal(nombreCompleto);
    // Footer sums need open data.
    if (!m_formulario || !DatasetPpal || !DatasetPpal->Active())
        return;
    sumarSuperficies(QStringLiteral("act_ral"), {QStringLiteral("sup_look")});
    sumarSuperficies(QStringLiteral("act_cor_ref"), {QStringLiteral("sup_cor_look"), QStringLiteral("sup_ref_look")});
    // The stands' total is captioned under the species, beside the surfaces it sums.
    if (DBGrid *rodales = grilla(QStringLiteral("car"));
        rodales && rodales->Columns(0) && rodales->Columns(0)->Footer(0).valueType == GridFooter::ValueType::StaticText) {
        if (GridColumn *especies = rodales->ColumnByFieldName(QStringLiteral("esp"))) {
            // The caption moves from the first column to the species column, and the first
            // column's footer is cleared. This matches the test's empty "num" footer.
            especies->Footer(0) = rodales->Columns(0)->Footer(0);
            rodales->Columns(0)->Footer(0) = GridFooter{};
            // Setting the same row count makes the grid show the changed footers.
            rodales->setFooterRowCount(rodales->FooterRowCount());
        }
    }
}

void TFormCOBA::enlazarReglas()
{
    // Thinnings of a stand keep it from being deleted; its harvest rows go with it. A
    // rename reaches both, and both grids show the stand's surface and density again
    // after every post or delete of a stand. A stand number never repeats.
    m_reglas.declararClave({tabla(QStringLiteral("car")), QStringLiteral("coba_car"), QStringLiteral("num"),
                            QStringLiteral("id"),
                            {{QStringLiteral("coba_act_ral"), QStringLiteral("num")},
                             {QStringLiteral("coba_act_cor_ref"), QStringLiteral("num"), false, true}},
                            RelacionClave::Borrado::Rechazar, false,
                            {QStringLiteral("adtCOBA_act_ral"), QStringLiteral("adtCOBA_act_cor_ref")},
                            [this](Dataset *) {
                                // After a stand is posted or deleted, both activity grids
                                // recompute their footers, since a stand's surface or number may
                                // have changed.
                                sumarSuperficies(QStringLiteral("act_ral"), {QStringLiteral("sup_look")});
                                sumarSuperficies(QStringLiteral("act_cor_ref"),
                                                 {QStringLiteral("sup_cor_look"), QStringLiteral("sup_ref_look")});
                            },
                            {}, true});

    const auto antesDePost = &ReglasFormulario::antesDePost;
    // The norm needs at least one stand.
    antesDePost(DatasetPpal ? DatasetPpal : tabla(QString()),
                [this](Dataset *) { ValidarTablaNoVacia(grilla(QStringLiteral("car")), QStringLiteral("Características de los Rodales")); },
                nullptr);
    antesDePost(tabla(QStringLiteral("car")), nullptr, [this](Dataset *d) { validarRodal(d); });
    antesDePost(tabla(QStringLiteral("act_ral")), nullptr, [this](Dataset *d) { validarRaleo(d); });
    antesDePost(tabla(QStringLiteral("act_cor_ref")), nullptr, [this](Dataset *d) { validarCortaYReforestacion(d); });

    // The surface to be worked is the stands' total, after every change of the stands.
    if (DataSource *rodales = m_formulario->dataSource(QStringLiteral("coba_car"))) {
        // The default handler runs first. The main record's affected surface is then refreshed
        // from the stands' sum.
        rodales->OnDataChange = [this](DataSource *s, Field *f) {
            DSrcEventoOnDataChange(s, f);
            m_reglas.sumaEnPrincipalSiCambio(s, f, QStringLiteral("SELECT 0+SUM(sup) FROM coba_car"),
                                             QStringLiteral("sup_afe"));
        };
    }
    for (const auto &[tablaBd, columnas] :
         {std::pair{QStringLiteral("act_ral"), QStringList{QStringLiteral("sup_look")}},
          std::pair{QStringLiteral("act_cor_ref"), QStringList{QStringLiteral("sup_cor_look"), QStringLiteral("sup_ref_look")}}}) {
        if (DataSource *fuente = m_formulario->dataSource(QStringLiteral("coba_") + tablaBd)) {
            // Copies of the table and columns are captured because the loop's pairs live only as
            // long as the loop.
            fuente->OnDataChange = [this, tablaBd = tablaBd, columnas = columnas](DataSource *s, Field *f) {
                DSrcEventoOnDataChange(s, f);
                // Footers are recomputed only when m_reglas.cambioDeDatos reports a data change
                // for this event.
                if (m_reglas.cambioDeDatos(s, f))
                    sumarSuperficies(tablaBd, columnas);
            };
        }
    }
}

void TFormCOBA::validarRodal(Dataset *ds)
{
    if (Guardando)
        return;
    // The other stands (all of them for a new row, which has no identity yet) and this
    // one may not exceed the surface the request declares.
    const QVariant id = ds->FieldByName(QStringLiteral("id"))->Value();
    // A new row has no id yet, so every stored stand is summed. An edited row's stored surface is
    // left out, so editing stand 1 from 20 to 20 sums 0 + 20, not 40.
    const QString otros = id.isNull()
        ? Consulta(ConexionBD, QStringLiteral("SELECT SUM(sup) FROM coba_car"))
        : Consulta(ConexionBD, QStringLiteral("SELECT SUM(sup) FROM coba_car WHERE id <> ?"), {id});
    const double suma = numero(otros) + numero(ds->FieldByName(QStringLiteral("sup"))->Value());
    const double declarada = numero(PadreValor(QStringLiteral("sup")));
    // A relative tolerance keeps rounding in the sum from refusing an exact total. With 20
    // declared, 20,1 exceeds it by 0,1 and is refused.
    if (suma - declarada > 1e-9 * std::max(1.0, std::abs(declarada))) {
        DialogoError(QStringLiteral("La suma de las superficies ingresadas por rodales \n"
                                    "supera a la superficie declarada en la sección de \n"
                                    "\"Antecedentes Generales\"."));
        // The message is shown before Abort, so the user sees why the post stopped.
        Abort();
    }
}

void TFormCOBA::validarRaleo(Dataset *ds)
{
    if (Guardando)
        return;
    const Field *despues = ds->FieldByName(QStringLiteral("den_des"));
    // FindField, since the lookup may be absent; vacio treats a null pointer as empty.
    const Field *antes = ds->FindField(QStringLiteral("den_ant_look"));
    // Densities are compared only when both are filled.
    if (!vacio(despues) && !vacio(antes) && despues->AsFloat() > antes->AsFloat()) {
        DialogoError(QStringLiteral("La densidad después del raleo no puede superar \na la densidad anterior al raleo"));
        Abort();
    }
    // The thinning year is also checked against its stand's plantation year.
    validarAnoPlantacion(ds, QStringLiteral("ano"), QStringLiteral("El año de raleo no puede ser inferior\n"));
}

void TFormCOBA::validarCortaYReforestacion(Dataset *ds)
{
    if (Guardando)
        return;
    // The cut year is checked against the plantation year before the reforestation year.
    validarAnoPlantacion(ds, QStringLiteral("ano_cor"), QStringLiteral("El año de corta no puede ser inferior\n"));
    const Field *corta = ds->FieldByName(QStringLiteral("ano_cor"));
    const Field *reforestacion = ds->FieldByName(QStringLiteral("ano_ref"));
    if (vacio(corta) || vacio(reforestacion))
        return;
    const int diferencia = reforestacion->AsInteger() - corta->AsInteger();
    // Reforestation minus cut must be 0 or 1. A cut in 2004 allows 2004 or 2005; 2003 gives -1 and
    // 2006 gives 2, both refused.
    if (diferencia != 0 && diferencia != 1) {
        DialogoError(QStringLiteral("El año de reforestación debe ser igual\nal mismo año, o al siguiente año de la corta"));
        Abort();
    }
}

void TFormCOBA::validarAnoPlantacion(Dataset *ds, const QString &campo, const QString &mensaje)
{
    const Field *num = ds->FieldByName(QStringLiteral("num"));
    const Field *ano = ds->FieldByName(campo);
    if (vacio(num) || vacio(ano))
        return;
    const QString plantacion =
        Consulta(ConexionBD, QStringLiteral("SELECT ano FROM coba_car WHERE num = ?"), {num->Value()}).trimmed();
    // An unknown stand or one without a plantation year is not checked.
    if (plantacion.isEmpty())
        return;
    // An activity in the plantation year itself is accepted; only an earlier year is refused.
    if (ano->AsInteger() < plantacion.toInt()) {
        DialogoError(mensaje + QStringLiteral("al año de plantación del mismo rodal (") + plantacion + QLatin1Char(')'));
        Abort();
    }
}

void TFormCOBA::sumarSuperficies(const QString &sufijo, const QStringList &columnas)
{
    DBGrid *g = grilla(sufijo);
    if (!g || !ConexionBD || !ConexionBD->isOpen())
        return;
    // DISTINCT counts each named stand once. Two thinnings of a 5 surface stand give 5. The suffix
    // selects the activity table.
    const QString suma = Consulta(ConexionBD, QStringLiteral("SELECT 0+SUM(sup) FROM coba_car WHERE num IN "
                                                             "(SELECT DISTINCT num FROM coba_") + sufijo + QLatin1Char(')'));
    for (const QString &c : columnas) {
        if (GridColumn *columna = g->ColumnByFieldName(c)) {
            GridFooter &pie = columna->Footer(0);
            pie.valueType = GridFooter::ValueType::StaticText;
            // An empty result shows "0". Otherwise the sum is rewritten in Chilean form, so 7.5
            // shows as "7,5".
            pie.value = suma.isEmpty() ? QStringLiteral("0") : ChileanText::fromDouble(numero(suma));
        }
    }
    g->setFooterRowCount(g->FooterRowCount()); // shows the new values
}


DBGrid *TFormCOBA::grilla(const QString &sufijo) const
{
    // findComponent takes a non-const owner, hence the cast.
    return findComponent<DBGrid>(const_cast<TFormCOBA *>(this), QStringLiteral("dbgCoba_") + sufijo);
}
