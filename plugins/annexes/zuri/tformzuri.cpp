/*
 * Runs the ZURI accreditation window on top of a described form, binding its rules in the
 * constructor and its field handlers once the main dataset has opened. Stands are the key of the
 * section. Posting a stand makes its row in each of the four per-stand tables, a rename carries
 * its number to them, and a delete is refused while soil-recovery or dune rows use it. A plot-size
 * row drives the count of its sample rows. The statistics feed the plantation results and these
 * the forestation, each by copies made after a post, with computed fields and a summed surface
 * written to the main record. All checks share the `Guardando` flag: they return at once while it
 * is set, and `ajustarMuestras` sets it around its own writes.
 */
#include "tformzuri.h"

#include "abort.h"
#include "acreditacionferun.h"
#include "builtform.h"
#include "classregistry.h"
#include "componentesformulario.h"
#include "connection.h"
#include "dataset.h"
#include "datasource.h"
#include "dbcombobox.h"
#include "dbgrid.h"
#include "dialogservice.h"
#include "dosdecimales.h"
#include "field.h"
#include "filasacuenta.h"
#include "gridcolumn.h"
#include "registroprincipal.h"
#include "util_bbdd.h"

#include <QPushButton>
#include <QScopedValueRollback>

#include <cmath>
#include <cstdlib>

BRENVIK_REGISTER_WINDOW(TFormZURI, "TFormZURI");

namespace {

// Counts as empty a missing field, a null value, or text that is blank after trimming.
bool vacio(const Field *f)
{
    return !f || f->IsNull() || f->AsString().trimmed().isEmpty();
}

// The tables holding one row per stand, in the order a new stand's rows are made.
const QStringList kPorRodal = {QStringLiteral("zuri_res_plan"), QStringLiteral("zuri_res_cal_est"),
                               QStringLiteral("zuri_tam_num_parc"), QStringLiteral("zuri_car_for")};

} // namespace

// Parses the trimmed text as an integer, so " 12" gives 12 and counts, while "" or "x" fail to
// parse and give false. Only categories 7, 10, 12 and 13 count as degraded.
bool TFormZURI::SueloDegradado(const QVariant &categoria)
{
    bool ok = false;
    const int c = categoria.toString().trimmed().toInt(&ok);
    return ok && (c == 7 || c == 10 || c == 12 || c == 13);
}

TFormZURI::TFormZURI(QWidget *owner)
    : TFormDescrito(owner, QStringLiteral("ZURI"))
{
    // With no described form there is nothing to bind, so the window gets no rules.
    if (!m_formulario)
        return;
    enlazarReglas();
}

void TFormZURI::Nuevo()
{
    // The window is maximized only when the described form made its new document.
    if (!NuevoDescrito())
        return;
    Maximizar();
}

void TFormZURI::InicializarDatasetPpal(const QString &nombreCompleto)
{
    // The base call opens the datasets. Fields exist only after that, so `enlazarCampos` must run
    // after it. `columnaErosion(false)` then sets the column for the first row without touching
    // its data.
    TFormDescrito::InicializarDatasetPpal(nombreCompleto);
    if (!m_formulario || !DatasetPpal || !DatasetPpal->Active())
        return;
    AcreditacionFerun::ListaTesorerias(this);
    enlazarCampos();
    columnaErosion(false);
}

void TFormZURI::enlazarCampos()
{
    // Fields exist once their datasets have opened; they are kept across reopening.
    for (const auto &[nombre, campo] : {std::pair{"adtZURI_car_rec_suelo", "obra"}, std::pair{"adtZURI_car_est_duna", "act_ej"}}) {
        Dataset *ds = tabla(QLatin1String(nombre));
        // A missing dataset or field is skipped. Assigning `OnChange` replaces any handler the
        // field already had.
        if (Field *f = ds ? ds->FindField(QLatin1String(campo)) : nullptr)
            f->OnChange = [this](Field *c) { unidadDeObra(c); };
    }
    Dataset *rodales = tabla(QStringLiteral("adtZURI_sec_for"));
    // A change of soil category clears the erosion when the new category is not degraded, which is
    // why it passes `true`.
    if (Field *f = rodales ? rodales->FindField(QStringLiteral("cat_suelo")) : nullptr)
        f->OnChange = [this](Field *) { columnaErosion(true); };
}

void TFormZURI::enlazarReglas()
{
    const auto antesDePost = &ReglasFormulario::antesDePost;
    // During construction `DatasetPpal` may not be set yet, so the main dataset is found by its
    // component name instead. Posting the main record requires rows in both grids, except while
    // `Guardando` is set.
    antesDePost(DatasetPpal ? DatasetPpal : tabla(QStringLiteral("adsPpal")), nullptr, [this](Dataset *) {
        if (Guardando)
            return;
        ValidarTablaNoVacia(grilla(QStringLiteral("dbgZURI_sec_for")), QStringLiteral("Sectores Forestados"));
        ValidarTablaNoVacia(grilla(QStringLiteral("dbgZURI_car_for")), QStringLiteral("Características de la Forestación"));
    });
    antesDePost(tabla(QStringLiteral("adtZURI_ant_resol")), [this](Dataset *d) { validarResolucion(d); }, nullptr);
    // Amounts are kept to two decimals before they are checked.
    antesDePost(tabla(QStringLiteral("adtZURI_car_rec_suelo")),
                [](Dataset *d) {
                    // Each non-null amount is rounded by `RedondeaSegundoDecimal` before the post
                    // goes on; for example, a surface of 2,456 is stored as 2.46.
                    for (const char *campo : {"sup", "cant", "val"}) {
                        Field *f = d->FieldByName(QLatin1String(campo));
                        if (!f->IsNull())
                            f->setAsFloat(RedondeaSegundoDecimal(f->AsFloat()));
                    }
                },
                nullptr);
    enlazarRodales();
    enlazarParcelas();
    enlazarCalculos();
    // `catchAbort` keeps an `Abort` raised inside the calculation from leaving the click slot.
    if (auto *calcular = findComponent<QPushButton>(this, QStringLiteral("btnCalcular")))
        connect(calcular, &QPushButton::clicked, this, [this] { catchAbort([this] { btnCalcularClick(); }); });
}

void TFormZURI::enlazarRodales()
{
    Dataset *rodales = tabla(QStringLiteral("adtZURI_sec_for"));
    if (!rodales)
        return;
    // Soil-recovery and dune rows keep a stand; its own rows in the four per-stand tables,
    // and the samples of its plot-size row, go with it.
    const QStringList mostrar = {QStringLiteral("adtZURI_res_plan"),      QStringLiteral("adtZURI_res_cal_est"),
                                 QStringLiteral("adtZURI_tam_num_par"),   QStringLiteral("adtZURI_car_for"),
                                 QStringLiteral("adtZURI_car_est_duna"),  QStringLiteral("adtZURI_car_rec_suelo"),
                                 QStringLiteral("adtZURI_ant_muest")};
    // The soil-recovery and dune tables refer to a stand by `num`; the rename must reach them too.
    QList<Dependiente> dependientes = {{QStringLiteral("zuri_car_rec_sue"), QStringLiteral("num")},
                                       {QStringLiteral("zuri_car_est_dun"), QStringLiteral("num")}};
    for (const QString &t : kPorRodal)
        dependientes << Dependiente{t, QStringLiteral("num"), false, true};
    // Declares `num` as the unique key of `zuri_sec_for`, with deletion refused while dependent
    // rows exist. The lambda runs after a stand is written. The trailing statement removes the
    // samples of the stand's plot-size row, matched through `Id_par`.
    m_reglas.declararClave(
        {rodales, QStringLiteral("zuri_sec_for"), QStringLiteral("num"), QStringLiteral("Id"), dependientes,
         RelacionClave::Borrado::Rechazar, false, mostrar,
         [this, mostrar](Dataset *d) {
             // Every stand has its row in each per-stand table; an edit finds them there.
             const QVariant num = d->FieldByName(QStringLiteral("num"))->Value();
             // A stand with no number gets no per-stand rows yet.
             if (num.isNull())
                 return;
             QList<ReglasFormulario::Sentencia> filas;
             // The `NOT EXISTS` guard makes each insert do nothing when the row is already there.
             // Re-posting a stand, or editing its other fields, therefore never adds a second row.
             // `num` is bound twice, once for each placeholder.
             for (const QString &t : kPorRodal)
                 filas << ReglasFormulario::Sentencia{
                     QStringLiteral("INSERT INTO %1 (num) SELECT ? WHERE NOT EXISTS (SELECT 1 FROM %1 WHERE num = ?)").arg(t),
                     {num, num}};
             // The shown datasets are refreshed only when every insert succeeded.
             if (m_reglas.escribir(filas))
                 m_reglas.refrescar(mostrar);
         },
         {QStringLiteral("DELETE FROM zuri_ant_muest WHERE Id_par IN (SELECT Id_par FROM zuri_tam_num_parc WHERE num = ?)")}});
    ReglasFormulario::antesDePost(rodales, nullptr, [this](Dataset *d) { validarRodal(d); });
    // The column follows the row the consultant is on.
    const Dataset::Event antes = rodales->AfterScroll;
    // Any previous `AfterScroll` handler is kept and called first, so whatever was bound before
    // still runs on each scroll.
    rodales->AfterScroll = [this, antes](Dataset *d) {
        if (antes)
            antes(d);
        columnaErosion(false);
    };
}

void TFormZURI::validarResolucion(Dataset *ds)
{
    if (Guardando)
        return;
    // When `ParesDeResolucion` reports the row as empty, the error is shown and `Abort` cancels
    // the post.
    if (!AcreditacionFerun::ParesDeResolucion(this, ds)) {
        DialogoError(QStringLiteral("No puede ingresar una fila vacía"));
        Abort();
    }
}

void TFormZURI::validarRodal(Dataset *ds)
{
    if (Guardando)
        return;
    DBGrid *g = grilla(QStringLiteral("dbgZURI_sec_for"));
    // The grid and its column may be null when the grid is not found. The category and the
    // resolution type are passed as text.
    ValidarTipoSuelo(g, g ? g->ColumnByFieldName(QStringLiteral("cat_suelo")) : nullptr,
                     ds->FieldByName(QStringLiteral("cat_suelo"))->AsString(),
                     ds->FieldByName(QStringLiteral("tip_res"))->AsString());
    // Only a degraded category makes the erosion required.
    if (SueloDegradado(ds->FieldByName(QStringLiteral("cat_suelo"))->Value()))
        Validar(ds->FieldByName(QStringLiteral("car_erosion")), {tvNoVacio});
}

void TFormZURI::columnaErosion(bool limpiar)
{
    Dataset *ds = tabla(QStringLiteral("adtZURI_sec_for"));
    DBGrid *g = grilla(QStringLiteral("dbgZURI_sec_for"));
    if (!ds || !ds->Active())
        return;
    const bool degradado = SueloDegradado(ds->FieldByName(QStringLiteral("cat_suelo"))->Value());
    Field *erosion = ds->FieldByName(QStringLiteral("car_erosion"));
    // Clearing happens only when asked, when the category is not degraded, when there is a value,
    // and when the row is already being edited or inserted. A scroll passes `false`, so merely
    // moving to a row never modifies it.
    if (!degradado && limpiar && !erosion->IsNull()
        && (ds->State() == DatasetState::Edit || ds->State() == DatasetState::Insert))
        erosion->Clear();
    // The column is editable exactly when the current row's soil is degraded.
    if (GridColumn *c = g ? g->ColumnByFieldName(QStringLiteral("car_erosion")) : nullptr)
        c->setReadOnly(!degradado);
}

void TFormZURI::unidadDeObra(Field *obra)
{
    if (vacio(obra))
        return;
    // Looks up the work's unit in the main database's `tipo` table for group 20, by the work code
    // just chosen.
    const QString unidad = Consulta(RutaBDPpal(),
                                    QStringLiteral("SELECT unme_obra FROM tipo WHERE titi_codigo=20 AND tipo_codigo=?"),
                                    {obra->Value()});
    Field *unid = obra->DataSet()->FieldByName(QStringLiteral("unid"));
    // An empty lookup clears `unid`, so no unit from an earlier work remains on the row.
    if (unidad.isEmpty())
        unid->Clear();
    else
        unid->setAsString(unidad);
}

void TFormZURI::enlazarParcelas()
{
    Dataset *parcelas = tabla(QStringLiteral("adtZURI_tam_num_par"));
    if (!parcelas)
        return;
    // The check before the post may refuse a smaller plot count. The step after the post then
    // makes the samples match the count.
    ReglasFormulario::antesDePost(parcelas, nullptr, [this](Dataset *d) { validarParcelas(d); });
    m_reglas.trasPost(parcelas, [this](Dataset *d) { ajustarMuestras(d); });
}

void TFormZURI::validarParcelas(Dataset *ds)
{
    if (Guardando)
        return;
    const Field *numPar = ds->FieldByName(QStringLiteral("num_par"));
    const QVariant id = ds->FieldByName(QStringLiteral("Id_par"))->Value();
    if (numPar->IsNull() || id.isNull())
        return;
    // Counts the samples the plot-size row holds now. With 5 samples and `num_par` 3 the
    // confirmation is asked; growing or keeping the count never asks. Any answer but YES aborts
    // the post.
    const int muestras = Consulta(ConexionBD, QStringLiteral("SELECT COUNT(*) FROM zuri_ant_muest WHERE Id_par = ?"), {id}).toInt();
    if (numPar->AsInteger() < muestras
        && Dialogo(mtConfirmation,
                   QStringLiteral("La cantidad de parcelas ingresadas es menor a la existente.\n"
                                  "¿Desea descartar las filas adicionales?"),
                   MB::YESNO)
               != ID::YES)
        Abort();
}

void TFormZURI::ajustarMuestras(Dataset *ds)
{
    // No check runs on the rows written here, whatever way this ends.
    QScopedValueRollback<bool> guardando(Guardando, true);
    const Field *numPar = ds->FieldByName(QStringLiteral("num_par"));
    const QVariant id = ds->FieldByName(QStringLiteral("Id_par"))->Value();
    Dataset *muestras = tabla(QStringLiteral("adtZURI_ant_muest"));
    // Without a count or a row id no samples are changed, but the refresh and the copy below still
    // run.
    if (!numPar->IsNull() && !id.isNull()) {
        // A pending edit of a sample is cancelled before rows are written behind it.
        if (muestras)
            muestras->Cancel();
        // `FilasACuenta` makes this row's samples, numbered by `num_parc`, match the count, and
        // new rows get `num_plan` 0.
        if (!FilasACuenta(ConexionBD, QStringLiteral("zuri_ant_muest"), QStringLiteral("Id_par"), id,
                          QStringLiteral("num_parc"), numPar->AsInteger(), {{QStringLiteral("num_plan"), 0}}))
            DialogoError(QStringLiteral("No se pudieron actualizar las parcelas del rodal."));
    }
    ReglasFormulario::refrescar(muestras);
    // Copies the plot count into `num_parc` of the stand's statistics row, matched by `num`.
    CopiarCampo(QStringLiteral("num"), ds, QStringLiteral("num_parc"), tabla(QStringLiteral("adtZURI_res_cal_est")),
                QStringLiteral("num_par"));
}

void TFormZURI::enlazarCalculos()
{
    Dataset *estadistica = tabla(QStringLiteral("adtZURI_res_cal_est"));
    Dataset *plantacion = tabla(QStringLiteral("adtZURI_res_plan"));
    Dataset *forestacion = tabla(QStringLiteral("adtZURI_car_for"));
    if (!estadistica || !plantacion || !forestacion)
        return;
    // The statistics feed the plantation results, and these the forestation.
    m_reglas.trasPost(estadistica, [this, plantacion](Dataset *d) {
        // `media` becomes the plantation's `den_real`, and `sup_for` its `sup`, in the row with
        // the same `num`.
        CopiarCampo(QStringLiteral("num"), d, QStringLiteral("den_real"), plantacion, QStringLiteral("media"));
        CopiarCampo(QStringLiteral("num"), d, QStringLiteral("sup"), plantacion, QStringLiteral("sup_for"));
    });
    m_reglas.trasPost(plantacion, [this, forestacion](Dataset *d) {
        // Copies `sup` into both `sup_for` and `sup_bon_total`, `den_ini` into `den_ini`, and
        // `den_real` into `den_actual` of the forestation row with the same `num`.
        for (const auto &[origen, destino] : {std::pair{"sup", "sup_for"}, std::pair{"sup", "sup_bon_total"},
                                              std::pair{"den_ini", "den_ini"}, std::pair{"den_real", "den_actual"}})
            CopiarCampo(QStringLiteral("num"), d, QLatin1String(destino), forestacion, QLatin1String(origen));
    });
    plantacion->OnCalcFields = [](Dataset *d) {
        const Field *real = d->FieldByName(QStringLiteral("den_real"));
        const Field *inicial = d->FieldByName(QStringLiteral("den_ini"));
        Field *calc = d->FieldByName(QStringLiteral("proc_pren_calc"));
        // The establishment percentage is den_real × 100 / den_ini in two decimals; for example,
        // 1100 × 100 / 1600 = 68.75. It is left null when either value is missing or den_ini is 0,
        // which keeps the division from running.
        if (real->IsNull() || inicial->IsNull() || inicial->AsFloat() == 0)
            calc->Clear();
        else
            calc->setAsFloat(DosDecimalesZURI(real->AsFloat() * 100 / inicial->AsFloat()));
    };
    // The surface asked to be paid is part of the afforested one, and its ">100%" part of it.
    m_reglas.partesDeSuperficie(forestacion, QStringLiteral("sup_for"), {QStringLiteral("sup_bon_total")});
    m_reglas.partesDeSuperficie(forestacion, QStringLiteral("sup_bon_total"), {QStringLiteral("sup_bon_may_100")});
    forestacion->OnCalcFields = [](Dataset *d) {
        const Field *total = d->FieldByName(QStringLiteral("sup_bon_total"));
        const Field *mayor = d->FieldByName(QStringLiteral("sup_bon_may_100"));
        Field *calc = d->FieldByName(QStringLiteral("sup_bon_men_100_calc"));
        // The part below 100% is total minus the part above; for example, 4.5 − 1.5 = 3. It stays
        // null until both are given.
        if (total->IsNull() || mayor->IsNull())
            calc->Clear();
        else
            calc->setAsFloat(total->AsFloat() - mayor->AsFloat());
    };
    // The afforested surface is the forestation's total, after every change there.
    if (DataSource *fuente = m_formulario->dataSource(QStringLiteral("dsrcZURI_car_for"))) {
        fuente->OnDataChange = [this](DataSource *s, Field *f) {
            // The form's own data-change handling runs first. After it, the sum of `sup_for` over
            // all forestation rows is offered to the main record's `sup_afe`.
            DSrcEventoOnDataChange(s, f);
            m_reglas.sumaEnPrincipalSiCambio(s, f, QStringLiteral("SELECT 0+SUM(sup_for) FROM zuri_car_for"),
                                             QStringLiteral("sup_afe"));
        };
    }
}

Dataset *TFormZURI::tabla(const QString &nombre) const
{
    // Finds the dataset by component name and returns null when absent. The `const_cast` is there
    // because `findComponent` takes a non-const owner.
    return findComponent<Dataset>(const_cast<TFormZURI *>(this), nombre);
}

DBGrid *TFormZURI::grilla(const QString &nombre) const
{
    // Finds the grid by component name and returns null when absent.
    return findComponent<DBGrid>(const_cast<TFormZURI *>(this), nombre);
}
