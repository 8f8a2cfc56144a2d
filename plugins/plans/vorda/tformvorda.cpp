/*
 * Keeps the surfaces of the notice's three activity calendars in step with each other and with the
 * document's KELU plan. The constructor installs the validations and binds each calendar's
 * after-post and after-delete rules. ConexionesExternas points the stand, sector and surface
 * columns at KELU lookups and starts following the plan's stand rows. A post spreads one stand's
 * surface over the three tables through actualizoSuperficie. Every change ends in
 * recalcularSupAfe, which recomputes each footer with cambioSuma and writes their sum into
 * sup_afe. Guardando is raised while datasets are refreshed, so the rules those refreshes trigger
 * write nothing further.
 */
#include "tformvorda.h"

#include "abort.h"
#include "builtform.h"
#include "chileantext.h"
#include "classregistry.h"
#include "connection.h"
#include "dataset.h"
#include "dbgrid.h"
#include "fallaprogramacion.h"
#include "field.h"
#include "formcomponents.h"
#include "gridcolumn.h"

#include <QPointer>
#include <QScopeGuard>
#include <QTabWidget>

// Registers the window under the name "TFormVORDA".
BRENVIK_REGISTER_WINDOW(TFormVORDA, "TFormVORDA");

namespace {

// The calendars whose surface the rules keep, with their grid's surface column.
struct Calendario
{
    // Suffix added to "vorda_" for the database table, to "adtVORDA_" for the dataset and to
    // "dbgVORDA_" for the grid.
    const char *sufijo;
    // Index of the grid column whose footer shows the calendar's summed surface.
    int columna;
};
// Every loop over the calendars follows this order: forestation, harvest, others. Each grid keeps
// its surface in a different column.
constexpr Calendario kCalendarios[] = {{"for", 3}, {"act", 1}, {"otr", 2}};

} // namespace

TFormVORDA::TFormVORDA(QWidget *owner)
    : TFormDescrito(owner, QStringLiteral("VORDA"))
{
    // Without a form description there is nothing to validate or bind.
    if (!m_formulario)
        return;
    InstalarValidaciones(*m_formulario);
    enlazarReglas();
}

void TFormVORDA::Nuevo()
{
    // When the described window is not built, the tab hook and maximizing are skipped.
    if (!NuevoDescrito())
        return;
    // Pages 2 and 3 show the calendars' footers.
    connect(Paginas, &QTabWidget::currentChanged, this, [this](int pagina) {
        if (pagina == 2 || pagina == 3)
            TabSheetShow();
    });
    Maximizar();
}

void TFormVORDA::ConexionesExternas()
{
    TFormDescrito::ConexionesExternas();
    // Without a KELU form the stand, sector and surface columns are typed by hand.
    if (!BuscarFormulario(QStringLiteral("kelu")))
        return;
    // Each field is paired with the KELU table it looks up. The i-th grid column receives the i-th
    // field's name, so the forestation grid's columns 1, 2 and 3 show sector, stand and surface.
    buscarEnKelu(QStringLiteral("for"), {{"num_sec_look", "det_sec"}, {"num_look", "desc"}, {"sup_look", "desc"}}, {1, 2, 3});
    buscarEnKelu(QStringLiteral("act"), {{"num_look", "desc"}, {"sup_look", "desc"}}, {0, 1});
    buscarEnKelu(QStringLiteral("otr"), {{"num_look", "desc"}, {"sup_look", "desc"}}, {1, 2});
    // Called after the lookups, on each external connection; escucharPlan itself refuses a second
    // wrap of the same dataset.
    escucharPlan();
}

void TFormVORDA::escucharPlan()
{
    Dataset *rodales = BuscarDataset(QStringLiteral("kelu"), QStringLiteral("desc"));
    // A repeat call on the same stands dataset would wrap the handlers twice. A different dataset,
    // such as one from a newly opened KELU form, is wrapped and remembered.
    if (!rodales || m_escuchado == rodales)
        return;
    m_escuchado = rodales;
    // The handlers may outlive this form. The QPointer turns null once the form is gone, and the
    // chain then only calls the previous handler.
    const QPointer<TFormVORDA> aviso(this);
    for (Dataset::Event *evento : {&rodales->AfterPost, &rodales->AfterDelete}) {
        *evento = [antes = *evento, aviso](Dataset *d) {
            if (antes)
                antes(d);
            // A load or a save of the plan writes no change of its stands.
            const TCustomMDIChild *kelu = aviso ? aviso->BuscarFormulario(QStringLiteral("kelu")) : nullptr;
            if (aviso && !aviso->Guardando && kelu && !kelu->Guardando)
                aviso->seguirAlPlan();
        };
    }
}

TFormVORDA::Rodales TFormVORDA::rodalesDelPlan() const
{
    const TCustomMDIChild *kelu = BuscarFormulario(QStringLiteral("kelu"));
    // nullopt means "no plan to compare against", which differs from an empty hash. An empty hash
    // means a plan without stands, where every stand counts as gone.
    if (!kelu || !kelu->ConexionBD || !kelu->ConexionBD->isOpen())
        return std::nullopt;
    QHash<QString, QVariant> rodales;
    for (const QVariantList &fila : kelu->ConexionBD->select(QStringLiteral("SELECT num, sup FROM kelu_desc")).rows)
        if (!fila.value(0).isNull())
            rodales.insert(fila.value(0).toString(), fila.value(1));
    return rodales;
}

void TFormVORDA::seguirAlPlan()
{
    seguirAlPlan(rodalesDelPlan());
}

void TFormVORDA::seguirAlPlan(const Rodales &plan)
{
    // Nothing is compared without a plan or without the notice's own open database.
    if (!plan || !ConexionBD || !ConexionBD->isOpen())
        return;
    QList<ReglasFormulario::Sentencia> sentencias;
    for (const Calendario &c : kCalendarios) {
        const QString t = QStringLiteral("vorda_") + QLatin1String(c.sufijo);
        // Each distinct (num, sup) pair is compared. A stand typed with two surfaces in one table
        // gives two rows, and each may add an UPDATE.
        for (const QVariantList &fila : ConexionBD->select(QStringLiteral("SELECT DISTINCT num, sup FROM %1").arg(t)).rows) {
            const auto rodal = plan->constFind(fila.value(0).toString());
            // Stands the plan lacks, or for which it holds no surface, are left as typed.
            // ValidarFormulario refuses the former.
            if (fila.value(0).isNull() || rodal == plan->cend() || rodal->isNull())
                continue;
            // For example, a row with surface 4 against a plan value of 4.5 queues an UPDATE
            // setting 4.5 on every row of that stand in that table. A null row surface is always
            // replaced.
            if (fila.value(1).isNull() || fila.value(1).toDouble() != rodal->toDouble())
                sentencias << ReglasFormulario::Sentencia{QStringLiteral("UPDATE %1 SET sup = ? WHERE num = ?").arg(t),
                                                          {rodal->toDouble(), fila.value(0)}};
        }
    }
    // The datasets are refreshed only when the statements were written. A failed write changes
    // nothing shown.
    if (!sentencias.isEmpty() && m_reglas.escribir(sentencias)) {
        // The guard restores the previous Guardando on every exit. While it is true, the post
        // rules fired by the refresh neither spread surfaces again nor edit sup_afe.
        const auto restaurar = qScopeGuard([this, guardando = Guardando] { Guardando = guardando; });
        Guardando = true;
        for (const Calendario &c : kCalendarios)
            ReglasFormulario::refrescar(tabla(QLatin1String(c.sufijo)));
    }
    // Runs even when nothing changed, so the footers drop stands the plan no longer has.
    recalcularSupAfe(plan);
}

bool TFormVORDA::ValidarFormulario()
{
    if (!TFormDescrito::ValidarFormulario())
        return false;
    const auto plan = rodalesDelPlan();
    // Without a KELU plan to check against, the calendars pass.
    if (!plan || !ConexionBD || !ConexionBD->isOpen())
        return true;
    const std::pair<const char *, const char *> calendarios[] = {
        {"vorda_for", "Forestación"}, {"vorda_act", "Actividades silvícolas de corta o cosecha y reforestación"},
        {"vorda_otr", "Otras actividades silvícolas"}};
    for (const auto &[t, seccion] : calendarios) {
        // Blank stand numbers are skipped. ORDER BY Id makes the stand named in the message the
        // first one met in the table's row order.
        const QString sql = QStringLiteral("SELECT DISTINCT num FROM %1 WHERE num IS NOT NULL AND TRIM(num) <> '' ORDER BY Id")
                                .arg(QLatin1String(t));
        for (const QVariantList &fila : ConexionBD->select(sql).rows) {
            const QString num = fila.value(0).toString();
            if (plan->contains(num))
                continue;
            DialogoError(QStringLiteral("La sección \"%1\" tiene una actividad en el rodal %2, que el plan de manejo ya "
                                        "no tiene")
                             .arg(QString::fromUtf8(seccion), num));
            // Only the first missing stand is reported, then the save is refused.
            return false;
        }
    }
    // The surfaces are brought to the plan's only once every stand has passed.
    seguirAlPlan(plan);
    return true;
}

void TFormVORDA::buscarEnKelu(const QString &sufijo, const QList<std::pair<const char *, const char *>> &campos,
                              const QList<int> &columnas)
{
    Dataset *ds = tabla(sufijo);
    if (!ds)
        return;
    // The dataset is closed while its fields are changed into lookups, and reopened only if it was
    // open before.
    const bool abierto = ds->Active();
    ds->Close();
    for (const auto &[campo, origen] : campos) {
        // A missing KELU table skips the lookup for that field. Its grid column is still renamed
        // below.
        Dataset *kelu = BuscarDataset(QStringLiteral("kelu"), QLatin1String(origen));
        if (!kelu)
            continue;
        // num_sec_look: the sector's number; num_look and sup_look: the stand's number and surface.
        const QString nombre = QLatin1String(campo);
        // num_sec_look gives key and result num_sec, num_look gives key and result num, and
        // sup_look gives key num with result sup.
        const QString clave = nombre.startsWith(QLatin1String("num_sec")) ? QStringLiteral("num_sec") : QStringLiteral("num");
        const QString resultado = nombre.startsWith(QLatin1String("sup")) ? QStringLiteral("sup") : clave;
        const Field *f = ds->FindField(nombre);
        if (f && f->Kind() == FieldKind::Calculated) // once: a second binding finds it done
            ds->makeLookupField(nombre, clave, kelu, clave, resultado);
    }
    if (abierto)
        ds->Open();
    if (DBGrid *g = grilla(sufijo)) {
        // Columns and fields are paired by position, up to the shorter list. A column index the
        // grid lacks is skipped.
        for (int i = 0; i < columnas.size() && i < campos.size(); ++i) {
            if (GridColumn *c = g->Columns(columnas.at(i)))
                c->setFieldName(QLatin1String(campos.at(i).first));
        }
    }
}

Dataset *TFormVORDA::tabla(const QString &sufijo) const
{
    // An empty suffix names the main dataset.
    const QString nombre = sufijo.isEmpty() ? QStringLiteral("adsPpal") : QStringLiteral("adtVORDA_") + sufijo;
    Dataset *ds = findComponent<Dataset>(const_cast<TFormVORDA *>(this), nombre);
    // A missing dataset is reported as a programming fault, and null is still returned for the
    // caller to check.
    if (!ds)
        FallaProgramacion(QStringLiteral("dataset ") + nombre + QStringLiteral(" no encontrado"), "formaVORDA", __LINE__);
    return ds;
}

DBGrid *TFormVORDA::grilla(const QString &sufijo) const
{
    // Returns null without any report when the grid is absent.
    return findComponent<DBGrid>(const_cast<TFormVORDA *>(this), QStringLiteral("dbgVORDA_") + sufijo);
}

void TFormVORDA::enlazarReglas()
{
    for (const Calendario &c : kCalendarios) {
        Dataset *ds = tabla(QLatin1String(c.sufijo));
        if (!ds)
            continue;
        m_reglas.trasPost(ds, [this](Dataset *d) { calendarioTrasPost(d); });
        // A row gone takes its surface out of the footers and of sup_afe as a post does.
        ds->AfterDelete = [this](Dataset *d) {
            recalcularSupAfe();
            AdsEventoAfterPost(d);
        };
    }
}

void TFormVORDA::calendarioTrasPost(Dataset *ds)
{
    // The surface looked up in the KELU form wins over the one typed.
    const Field *look = ds->FindField(QStringLiteral("sup_look"));
    // A lookup that is absent or null falls back to the typed sup.
    const QVariant sup = look && !look->IsNull() ? look->Value() : ds->FieldByName(QStringLiteral("sup"))->Value();
    actualizoSuperficie(ds->FieldByName(QStringLiteral("num"))->Value(), sup);
    recalcularSupAfe();
}

double TFormVORDA::cambioSuma(const QString &tablaBd, int columna, const Rodales &plan)
{
    // A stand's surface is counted once however many rows name it; a sector row (no
    // stand) counts by its sector, so two sectors of equal surface are two surfaces.
    const bool conSector = tablaBd == QLatin1String("vorda_for");
    // Forestation also reads num_sec. Two sector rows without a stand, sectors 1 and 2 with
    // surface 3 each, therefore add 6 rather than 3.
    const QString sql = conSector ? QStringLiteral("SELECT DISTINCT num, num_sec, sup FROM vorda_for")
                                  : QStringLiteral("SELECT DISTINCT num, sup FROM %1").arg(tablaBd);
    // A stand the KELU plan no longer has adds nothing: its activity is refused at export.
    double suma = 0;
    if (ConexionBD && ConexionBD->isOpen()) {
        for (const QVariantList &fila : ConexionBD->select(sql).rows) {
            const QVariant sup = fila.value(conSector ? 2 : 1);
            const QString num = fila.value(0).toString().trimmed();
            // Rows without a stand, and every row when plan is nullopt, are counted. The plan is
            // searched with the untrimmed number, as rodalesDelPlan stored it.
            if (plan && !num.isEmpty() && !plan->contains(fila.value(0).toString()))
                continue;
            if (!sup.isNull())
                suma += sup.toDouble();
        }
    }
    // Stored for Suma even when the database is closed, in which case it is 0.
    m_sumas.insert(tablaBd, suma);
    // "vorda_act" gives "act", the suffix of the grid "dbgVORDA_act".
    const QString sufijo = tablaBd.mid(int(qstrlen("vorda_")));
    if (DBGrid *g = grilla(sufijo); g && g->Columns(columna)) {
        GridFooter &pie = g->Columns(columna)->Footer(0);
        pie.valueType = GridFooter::ValueType::StaticText;
        pie.value = ChileanText::fromDouble(suma);
        g->setFooterRowCount(g->FooterRowCount()); // shows the new value
    }
    return suma;
}

void TFormVORDA::actualizoSuperficie(const QVariant &num, const QVariant &sup)
{
    // A row without a stand names no stand to update; without a surface it has none to
    // give the stand's other rows.
    if (Guardando || num.isNull() || num.toString().trimmed().isEmpty() || sup.isNull() || !ConexionBD)
        return;
    // Converted to a double so that the comparison and the UPDATE bind the same type.
    const QVariant superficie(sup.toDouble());
    const QStringList tablas{QStringLiteral("vorda_for"), QStringLiteral("vorda_act"), QStringLiteral("vorda_otr")};
    bool distinta = false;
    for (const QString &t : tablas) {
        const QueryResult r = ConexionBD->select(
            QStringLiteral("SELECT COUNT(*) FROM %1 WHERE num = ? AND sup IS NOT ?").arg(t), {num, superficie});
        distinta = distinta || (!r.rows.isEmpty() && r.rows.first().value(0).toInt() > 0);
    }
    // When every row already holds the surface, nothing is written or refreshed.
    if (!distinta)
        return;
    QList<ReglasFormulario::Sentencia> sentencias;
    for (const QString &t : tablas)
        sentencias << ReglasFormulario::Sentencia{QStringLiteral("UPDATE %1 SET sup = ? WHERE num = ?").arg(t), {superficie, num}};
    if (!m_reglas.escribir(sentencias))
        return;
    const auto restaurar = qScopeGuard([this, guardando = Guardando] { Guardando = guardando; });
    Guardando = true;
    for (const Calendario &c : kCalendarios) {
        // A missing dataset is reported by tabla before the refresh.
        Dataset *ds = tabla(QLatin1String(c.sufijo));
        // A pending edit keeps what the user typed; its post writes it.
        ReglasFormulario::refrescar(ds);
    }
}

void TFormVORDA::recalcularSupAfe()
{
    // Reads the plan again on every call.
    recalcularSupAfe(rodalesDelPlan());
}

void TFormVORDA::recalcularSupAfe(const Rodales &plan)
{
    // Every footer is recomputed: the post may have changed the others' surfaces.
    double total = 0;
    // The footers are recomputed even while Guardando; only the write to sup_afe is skipped.
    for (const Calendario &c : kCalendarios)
        total += cambioSuma(QStringLiteral("vorda_") + QLatin1String(c.sufijo), c.columna, plan);
    Dataset *ppal = DatasetPpal;
    if (Guardando || !ppal || !ppal->Active())
        return;
    Field *supAfe = ppal->FieldByName(QStringLiteral("sup_afe"));
    // An equal, non-null value leaves the main record out of edit mode.
    if (!supAfe->IsNull() && supAfe->AsFloat() == total)
        return;
    // The edit and the new value run under catchAbort, so an abort while putting the main record
    // in edit ends only this step.
    catchAbort([ppal, supAfe, total] {
        ReglasFormulario::editar(ppal);
        supAfe->setAsFloat(total);
    });
}

void TFormVORDA::TabSheetShow()
{
    // The plan is read once for the three footers; sup_afe is left as it is.
    const Rodales plan = rodalesDelPlan();
    for (const Calendario &c : kCalendarios)
        cambioSuma(QStringLiteral("vorda_") + QLatin1String(c.sufijo), c.columna, plan);
}
