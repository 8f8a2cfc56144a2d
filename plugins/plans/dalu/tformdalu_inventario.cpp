// The stand inventory: the general sampling characteristics filled into each stand's
// inventory, the plots of an inventory, the trees with their checks, the class range they
// keep on the stand table, the stand and stock table by diameter classes, its basal
// areas, and the summaries and sampling statistics of the stand.
//
// The arithmetic is EstadisticaDalu's; here the values are read from the working
// database and the results written back in one transaction each, as bookkeeping: no field
// check runs on them and the datasets showing them are re-read. Every change of the trees
// brings the summaries and statistics up to date.
#include "tformdalu.h"

#include "abort.h"
#include "builtform.h"
#include "connection.h"
#include "dataset.h"
#include "datasource.h"
#include "dialogservice.h"
#include "estadistica.h"
#include "estadisticadalu.h"
#include "field.h"
#include "formcomponents.h"
#include "lecturainventario.h"
#include "util_bbdd.h"

#include <QPushButton>
#include <QScopeGuard>

#include <memory>

using namespace EstadisticaDalu;

namespace {

// The prefixes of the four species groups, in EstadisticaDalu::Grupo order.
constexpr const char *kPrefijos[kGrupos] = {"esp1", "esp2", "esp3", "otra"};

// What the statistics show of a stand, re-read after they are written.
const QStringList kResultados = {QStringLiteral("adtDALU_res_inv"), QStringLiteral("adtDALU_res_gral"),
                                 QStringLiteral("adtDALU_res_mue")};
// The stand table, its diameter-class detail and the variables table are re-read together after
// their rows are rewritten; recalcularRodal and crearTablaRodal refresh these before kResultados.
const QStringList kTablaRodal = {QStringLiteral("adtDALU_tab_rod"), QStringLiteral("adtDALU_tab_rod_det"),
                                 QStringLiteral("adtDALU_est_var")};

// num_arb_t and area_bas_t hold this mark once the sampling errors are written.
constexpr int kTablaT = 164;

// A field counts as empty when the pointer is null, the value is null, or its text is only blanks,
// so a combo holding a single space is as empty as one never set.
bool vacio(const Field *f)
{
    return !f || f->IsNull() || f->AsString().trimmed().isEmpty();
}

// Builds a per-group column name from kPrefijos: group 0 with "den" gives esp1_den, and group 3
// with "area" gives otra_area. The group indexes the array directly, so it must be below kGrupos.
QString columna(int grupo, const char *sufijo)
{
    return QLatin1String(kPrefijos[grupo]) + QLatin1Char('_') + QLatin1String(sufijo);
}

// A statistic that could not be computed becomes a null QVariant, so its column is written as SQL
// NULL rather than as a number.
QVariant opcional(const std::optional<double> &v)
{
    return v ? QVariant(*v) : QVariant();
}

// Stored and computed class limits are compared after both are rounded to six decimals, so
// 10.0000001 and 10.0 count as the same limit while 10.1 and 10.0 do not.
bool mismoDecimal(double a, double b)
{
    return Estadistica::redondeaMitadPar(a, 6) == Estadistica::redondeaMitadPar(b, 6);
}

} // namespace

// The inventory rules over the form's datasets; made for each event, it keeps nothing.
class InventarioDalu
{
public:
    using Sentencia = ReglasFormulario::Sentencia;

    // Holds only the form pointer. Each handler builds a fresh instance, so nothing carries over
    // between events and every value is re-read from the datasets or the database.
    explicit InventarioDalu(TFormDALU *form)
        : f(form)
    {
    }

    // --- general characteristics into each stand's inventory

    void caracteristicasAntesDePost(Dataset *ds)
    {
        // An empty row is not kept.
        if (vacio(ds->FieldByName(QStringLiteral("lumo_tip_mue"))) && vacio(ds->FieldByName(QStringLiteral("lumo_form_parc")))
            && vacio(ds->FieldByName(QStringLiteral("lumo_tam_parc"))))
            ds->Cancel();
    }

    // Stands whose inventory still lacks a design, a form or an area take the general ones;
    // the plots are then fixed-area plots.
    void parametros()
    {
        // Nothing is spread while car_inv is closed, or while it is an empty table that is only
        // being browsed.
        Dataset *ci = f->tabla(QStringLiteral("car_inv"));
        if (!ci || !ci->Active() || (ci->IsEmpty() && ci->State() == DatasetState::Browse))
            return;
        Field *diseno = ci->FieldByName(QStringLiteral("lumo_tip_mue"));
        Field *forma = ci->FieldByName(QStringLiteral("lumo_form_parc"));
        Field *tam = ci->FieldByName(QStringLiteral("lumo_tam_parc"));
        // With all three general values empty, the stands keep what their inventories already
        // hold.
        if (vacio(diseno) && vacio(forma) && vacio(tam))
            return;
        // The design and the form are written as the stands' inventories have always held
        // them: the combo's text followed by one blank.
        const QString textoDiseno = descripcion(32, diseno) + QLatin1Char(' ');
        const QString textoForma = descripcion(30, forma) + QLatin1Char(' ');
        // An empty plot size is written as NULL. Every matched inventory has all four columns
        // overwritten, not only the column that was missing.
        const QVariant superficie = vacio(tam) ? QVariant() : QVariant(tam->AsFloat());
        QList<Sentencia> s;
        // One UPDATE runs per stand of dalu_car, in Id order. The WHERE picks only inventories
        // still lacking a design, a form or a non-zero mag (NULL or 0 both count as lacking), and
        // all statements share one transaction.
        for (const QVariantList &r : f->ConexionBD->select(QStringLiteral("SELECT num FROM dalu_car ORDER BY Id")).rows) {
            s << Sentencia{QStringLiteral("UPDATE dalu_inventario SET dis_inv = ?, forma = ?, tip_parc = ?, mag = ? "
                                          "WHERE num = ? AND (trim(coalesce(dis_inv, '')) = '' OR trim(coalesce(forma, '')) = '' "
                                          "OR CAST(coalesce(mag, 0) AS REAL) = 0)"),
                           {textoDiseno, textoForma, kParcelaSuperficieFija, superficie, r.value(0)}};
        }
        // The inventory dataset is re-read only when the transaction was written, so a failed
        // write leaves the screen as it was.
        if (f->m_reglas.escribir(s))
            ReglasFormulario::refrescar(f->tabla(QStringLiteral("inventario")));
    }

    // --- the inventory row and its plots

    // The plots' number and size weigh every tree: with trees recorded the stand is
    // recomputed as after a tree change.
    void inventarioTrasPost(Dataset *ds)
    {
        // The count is of trees (dalu_parcela) reached through this inventory's plots in
        // dalu_inv_parcela. Any tree sends the stand through the full recomputation, which may
        // reset the class range. With none, only the summaries and statistics are rewritten.
        const QString num = ds->FieldByName(QStringLiteral("num"))->AsString();
        const QVariant idInv = ds->FieldByName(QStringLiteral("id_inv"))->Value();
        if (f->valor(QStringLiteral("SELECT count(*) FROM dalu_parcela p, dalu_inv_parcela iv "
                                    "WHERE p.id_inv_parc = iv.id_inv_parc AND iv.id_inv = ?"),
                     {idInv})
                .toInt()
            > 0)
            recalcularRodal(num, idInv, {});
        else
            actualizarResultados(num);
    }

    // Runs on every state and data change of the inventory source, and once after the fields are
    // bound. The button is enabled only while the inventory row is being edited or inserted and
    // has design, plot type, size and form all non-blank.
    void botonParcelas()
    {
        auto *boton = findComponent<QPushButton>(f, QStringLiteral("btnCrearParcela"));
        Dataset *inv = f->tabla(QStringLiteral("inventario"));
        if (!boton || !inv)
            return;
        bool listo = inv->Active() && (inv->State() == DatasetState::Edit || inv->State() == DatasetState::Insert);
        for (const char *c : {"dis_inv", "tip_parc", "mag", "forma"})
            listo = listo && !vacio(inv->FieldByName(QLatin1String(c)));
        boton->setEnabled(listo);
    }

    void crearParcelas()
    {
        Dataset *inv = f->tabla(QStringLiteral("inventario"));
        if (!inv || !inv->Active())
            return;
        // The scope guard puts Guardando back to its earlier value on every return, including the
        // early returns below.
        const auto restaurar = qScopeGuard([this, guardando = f->Guardando] { f->Guardando = guardando; });
        QVariant idInv = inv->FieldByName(QStringLiteral("id_inv"))->Value();
        bool arbolesBorrados = false;
        // Deletion is offered only when the row already has an id and plots. Answering no keeps
        // them, and the missing numbers are added beside them.
        if (!idInv.isNull() && f->valor(QStringLiteral("SELECT count(*) FROM dalu_inv_parcela WHERE id_inv = ?"), {idInv}).toInt() > 0
            && f->Dialogo(mtConfirmation,
                          QStringLiteral("La tabla parcela ya está creada.\n¿ Desea borrar la tabla de parcelas para el rodal "
                                         "seleccionado ?"),
                          MB::YESNO)
                   == ID::YES) {
            // Trees are deleted before their plots, both in one transaction. If the write fails,
            // the post and the plot creation are abandoned as well.
            if (!f->m_reglas.escribir({{QStringLiteral("DELETE FROM dalu_parcela WHERE id_inv_parc IN "
                                                       "(SELECT id_inv_parc FROM dalu_inv_parcela WHERE id_inv = ?)"),
                                        {idInv}},
                                       {QStringLiteral("DELETE FROM dalu_inv_parcela WHERE id_inv = ?"), {idInv}}}))
                return;
            // Remembered so the stand is recomputed at the end, since removing trees changes every
            // density and possibly the class range.
            arbolesBorrados = true;
        }
        // Set before Post so that handlers testing Guardando skip their field checks while the
        // form posts this row.
        f->Guardando = true;
        // A failed Post, or an Abort raised by a BeforePost handler, ends the creation here
        // without writing any plot.
        if (!catchAbort([inv] {
                if (!inv->Post())
                    Abort();
            }))
            return;
        // Read again after Post, because a newly inserted inventory gets its id_inv only then.
        idInv = inv->FieldByName(QStringLiteral("id_inv"))->Value();
        // Plots already there are kept; only the numbers missing from 1..num_parc are added.
        std::vector<int> existentes;
        for (const QVariantList &r :
             f->ConexionBD->select(QStringLiteral("SELECT id_parc FROM dalu_inv_parcela WHERE id_inv = ?"), {idInv}).rows)
            existentes.push_back(r.value(0).toInt());
        QList<Sentencia> s;
        // Only the numbers from 1 to num_parc that are not already present are inserted. For
        // example, existing plots 1 and 3 with num_parc 4 give inserts for 2 and 4.
        for (int n : parcelasFaltantes(existentes, inv->FieldByName(QStringLiteral("num_parc"))->AsInteger()))
            s << Sentencia{QStringLiteral("INSERT INTO dalu_inv_parcela (id_inv, id_parc) VALUES (?, ?)"), {idInv, n}};
        if (f->m_reglas.escribir(s)) {
            ReglasFormulario::refrescar(f->tabla(QStringLiteral("inv_parcela")));
            ReglasFormulario::refrescar(f->tabla(QStringLiteral("parcela")));
        }
        // The stand is recomputed after the new plots exist. No species is passed, so the main
        // species of the stand table is not touched.
        if (arbolesBorrados)
            recalcularRodal(inv->FieldByName(QStringLiteral("num"))->AsString(), idInv, {});
    }

    // --- trees

    void arbolSinParcela(Dataset *ds)
    {
        // A tree must belong to a plot. A null or non-positive id_inv_parc shows the message,
        // drops the edit and aborts the post.
        const Field *parcela = ds->FieldByName(QStringLiteral("id_inv_parc"));
        if (!parcela->IsNull() && parcela->AsInteger() > 0)
            return;
        f->DialogoError(QStringLiteral("Debe existir las parcelas antes de definir características"));
        ds->Cancel();
        Abort();
    }

    // Skipped while the form writes its own rows. Otherwise species and diameter must be filled
    // and dapAceptado must accept the diameter; if it does not, the dialog is shown and Abort
    // stops the post.
    void validarArbol(Dataset *ds)
    {
        if (f->Guardando)
            return;
        f->Validar(ds->FieldByName(QStringLiteral("esp")), {tvNoVacio});
        Field *dap = ds->FieldByName(QStringLiteral("dap"));
        f->Validar(dap, {tvNoVacio});
        if (!dapAceptado(dap->AsFloat())) {
            f->Dialogo(mtConfirmation, QStringLiteral("DAP debe estar en el rango de 5 a 250 cm"), MB::OK);
            Abort();
        }
    }

    // Recomputes the stand of the inventory row on screen. especie is the posted tree's species,
    // or null after a delete, and is used only to fill an unset main species of the stand table.
    void arbolCambiado(const QVariant &especie)
    {
        Dataset *inv = f->tabla(QStringLiteral("inventario"));
        if (!inv || !inv->Active() || inv->IsEmpty())
            return;
        recalcularRodal(inv->FieldByName(QStringLiteral("num"))->AsString(), inv->FieldByName(QStringLiteral("id_inv"))->Value(),
                        especie);
    }

    // The class range follows the stand's trees: a changed range empties the stand table,
    // to be created again; an unchanged one keeps its classes and typed volumes with the
    // densities and basal areas of the trees as they are now. The results follow.
    void recalcularRodal(const QString &num, const QVariant &idInv, const QVariant &especie)
    {
        // Guardando stays true through every read, write and refresh, and is restored on each
        // exit. This keeps the checks fired by those refreshes quiet.
        const auto restaurar = qScopeGuard([this, guardando = f->Guardando] { f->Guardando = guardando; });
        f->Guardando = true;
        const std::optional<Inventario> inventario = leer(idInv);
        // A failed read has already shown its message, and nothing is written.
        if (!inventario)
            return;
        // The current dalu_car row is moved to this stand first, so the stand-table pages
        // refreshed below show it.
        mostrarRodal(num);
        const QueryResult tr = f->ConexionBD->select(
            QStringLiteral("SELECT Id_tab_rod, clas_min, clas_max, esp1 FROM dalu_tab_rod WHERE num = ?"), {num});
        std::vector<FilaTablaRodal> filas;
        QList<Sentencia> s;
        // With no stand table yet, filas stays empty and only the results are written.
        if (!tr.rows.isEmpty()) {
            const QVariantList &t = tr.rows.first();
            const QVariant idTabRod = t.value(0);
            const RangoClases rango = rangoClases(*inventario);
            // The range counts as unchanged only when both stored limits are non-null and match,
            // to six decimals, the range the trees now give.
            const bool igual = !t.value(1).isNull() && !t.value(2).isNull() && mismoDecimal(numeroGuardado(t.value(1)), rango.minimo)
                               && mismoDecimal(numeroGuardado(t.value(2)), rango.maximo);
            if (igual) {
                std::vector<QVariant> ids;
                // ids receives each detail row's Id in read order, so filas[i] is paired with
                // ids[i] when the densities are written.
                const std::optional<EspeciesTabla> especies = especiesTabla(idTabRod);
                const auto leidas = especies ? leerTablaRodal(*f->ConexionBD, idTabRod, &ids) : std::nullopt;
                // If the species or the class rows cannot be read, one message is shown and
                // nothing is written, not even the results.
                if (!leidas)
                    return fallaLectura();
                filas = *leidas;
                // Densities and basal areas are redone for the kept classes; the class limits and
                // the typed volumes stay as they were read.
                recalcularDensidades(*inventario, *especies, rango.maximo, filas);
                for (std::size_t i = 0; i < filas.size(); ++i)
                    s << densidades(filas[i], ids[i]);
            } else {
                // A new range replaces the limits and clears the class rows and the variables
                // table, which are then created again with the create button. The results are
                // computed from no classes.
                QString sql = QStringLiteral("UPDATE dalu_tab_rod SET clas_min = ?, clas_max = ?");
                QVariantList params{rango.minimo, rango.maximo};
                // The given species becomes esp1 only when the stored esp1 reads as 0 and a
                // species was passed, as happens after a tree post; deletes pass null.
                if (numeroGuardado(t.value(3)) == 0 && !especie.isNull()) {
                    sql += QStringLiteral(", esp1 = ?");
                    params << especie;
                }
                s << Sentencia{sql + QStringLiteral(" WHERE Id_tab_rod = ?"), params << idTabRod}
                  << Sentencia{QStringLiteral("DELETE FROM dalu_tab_rod_det WHERE Id_tab_rod = ?"), {idTabRod}}
                  << Sentencia{QStringLiteral("DELETE FROM dalu_est_var WHERE Id_tab_rod = ?"), {idTabRod}};
            }
        }
        // The results go into the same transaction as the table changes, so the table changes and
        // the results are written together or not at all.
        s << resultados(num, *inventario, filas);
        if (f->m_reglas.escribir(s)) {
            f->m_reglas.refrescar(kTablaRodal);
            f->m_reglas.refrescar(kResultados);
        }
    }

    // --- stand table

    void tablaRodalAntesDePost(Dataset *ds)
    {
        // Outside the form's own writes, a stand-table row takes its stand number from the current
        // dalu_car row, when there is one.
        if (f->Guardando)
            return;
        Dataset *car = f->tabla(QStringLiteral("car"));
        if (car && car->Active() && !car->IsEmpty())
            ds->FieldByName(QStringLiteral("num"))->setAsString(car->FieldByName(QStringLiteral("num"))->AsString());
    }

    void validarTablaRodal(Dataset *ds)
    {
        if (f->Guardando)
            return;
        f->Validar(ds->FieldByName(QStringLiteral("num")), {tvNoVacio});
        for (const char *c : {"esp1", "clas_min", "clas_max"})
            f->Validar(ds->FieldByName(QLatin1String(c)), {tvNoVacio, tvPositivo});
        const double minimo = ds->FieldByName(QStringLiteral("clas_min"))->AsFloat();
        const double maximo = ds->FieldByName(QStringLiteral("clas_max"))->AsFloat();
        // The span must be at least 0.11 after six-decimal rounding. clas_min 10 with clas_max
        // 10.1 gives 0.1 and is refused; 10 with 10.2 gives 0.2 and passes.
        if (Estadistica::redondeaMitadPar(maximo - minimo, 6) < 0.11) {
            f->DialogoError(QStringLiteral("La clase mínima de diámetro no debe igualar ni superar\na la máxima"));
            Abort();
        }
        if (maximo > 250) {
            f->DialogoError(QStringLiteral("La clase máxima de diámetro no debe superar los 250 cm"));
            Abort();
        }
    }

    void crearTablaRodal()
    {
        Dataset *tr = f->tabla(QStringLiteral("tab_rod"));
        if (!tr || !tr->Active() || (tr->IsEmpty() && tr->State() == DatasetState::Browse))
            return;
        const QVariant id = tr->FieldByName(QStringLiteral("Id_tab_rod"))->Value();
        bool borrar = false;
        // When class rows already exist, the user either deletes them first or confirms keeping
        // them, in which case the new classes are added beside the old ones. Declining both leaves
        // everything untouched.
        if (!id.isNull() && f->valor(QStringLiteral("SELECT count(*) FROM dalu_tab_rod_det WHERE Id_tab_rod = ?"), {id}).toInt() > 0) {
            borrar = f->Dialogo(mtConfirmation,
                                QStringLiteral("La tabla de rodal y existencia ya posee un rango de clases de diámetro creado.\n"
                                               "¿ Desea borrar la tabla de rodal y existencia para el rodal seleccionado ?"),
                                MB::YESNO)
                     == ID::YES;
            if (!borrar
                && f->Dialogo(mtConfirmation,
                              QStringLiteral("Si no borra la tabla de rodal y existencia se duplicarán rangos  de clases de "
                                             "diámetro creado.\n¿ Está seguro que desea continuar con la creación para el "
                                             "rodal seleccionado ?"),
                              MB::YESNO)
                       != ID::YES)
                return;
        }
        // This notice is informational only: whatever the answer, creation continues.
        f->Dialogo(mtInformation, QStringLiteral("La creación de la tabla puede demorar algunos minutos"), MB::OK);
        // The row is posted first so it has its id and validated limits. A failed post or check
        // stops here, before anything is computed.
        if (!catchAbort([tr] {
                if (!tr->Post())
                    Abort();
            }))
            return;
        // Guardando is set only after the post, so validarTablaRodal has still checked the user's
        // row.
        const auto restaurar = qScopeGuard([this, guardando = f->Guardando] { f->Guardando = guardando; });
        f->Guardando = true;
        const QVariant idTabRod = tr->FieldByName(QStringLiteral("Id_tab_rod"))->Value();
        const QString num = tr->FieldByName(QStringLiteral("num"))->AsString();
        // The inventory is found through the stand number. A stand without one reads as a failed
        // read and stops with a message.
        const std::optional<Inventario> inventario =
            leer(f->valor(QStringLiteral("SELECT id_inv FROM dalu_inventario WHERE num = ?"), {num}));
        const std::optional<EspeciesTabla> especies = inventario ? especiesTabla(idTabRod) : std::nullopt;
        // When deleting, the old rows are not read because they are removed in the same
        // transaction. Otherwise they are read, so the results cover the old classes plus the new
        // ones.
        auto filas = borrar || !especies ? std::optional<std::vector<FilaTablaRodal>>(std::vector<FilaTablaRodal>{})
                                         : leerTablaRodal(*f->ConexionBD, idTabRod);
        if (!inventario || !especies || !filas)
            return fallaLectura();
        QList<Sentencia> s;
        if (borrar) {
            s << Sentencia{QStringLiteral("DELETE FROM dalu_tab_rod_det WHERE Id_tab_rod = ?"), {idTabRod}}
              << Sentencia{QStringLiteral("DELETE FROM dalu_est_var WHERE Id_tab_rod = ?"), {idTabRod}};
        }
        // Each computed class goes to the detail table, with basal areas in area and with volumes,
        // and to the variables table, with basal areas in ab and no volumes.
        for (const FilaTablaRodal &c :
             tablaRodal(*inventario, *especies, tr->FieldByName(QStringLiteral("clas_min"))->AsFloat(),
                        tr->FieldByName(QStringLiteral("clas_max"))->AsFloat())) {
            s << insertar(QStringLiteral("dalu_tab_rod_det"), idTabRod, c, "area", true)
              << insertar(QStringLiteral("dalu_est_var"), idTabRod, c, "ab", false);
            filas->push_back(c);
        }
        s << resultados(num, *inventario, *filas);
        if (f->m_reglas.escribir(s)) {
            f->m_reglas.refrescar(kTablaRodal);
            f->m_reglas.refrescar(kResultados);
        }
    }

    // A density typed or set on a class row brings its basal area.
    static void areaDeDensidad(Field *den, const QString &area)
    {
        // Only a row being edited or inserted is touched, so a density change outside editing
        // writes nothing. A cleared density clears its area; otherwise areaBasal gets the density
        // and the row's lower and upper class limits.
        Dataset *ds = den->DataSet();
        if (ds->State() != DatasetState::Edit && ds->State() != DatasetState::Insert)
            return;
        Field *destino = ds->FieldByName(area);
        if (den->IsNull()) {
            destino->Clear();
            return;
        }
        destino->setAsFloat(areaBasal(den->AsFloat(), ds->FieldByName(QStringLiteral("clas_men"))->AsFloat(),
                                      ds->FieldByName(QStringLiteral("clas_may"))->AsFloat()));
    }

    // After a class row is posted or deleted: the stand's results from its table as it is.
    void tablaCambiada()
    {
        // Posts and deletes of class rows rewrite only the results, from the table as stored; the
        // class range is left alone.
        Dataset *tr = f->tabla(QStringLiteral("tab_rod"));
        if (tr && tr->Active() && !tr->IsEmpty())
            actualizarResultados(tr->FieldByName(QStringLiteral("num"))->AsString());
    }

    void actualizarResultados(const QString &num)
    {
        // An empty stand number writes nothing.
        if (num.isEmpty())
            return;
        const auto restaurar = qScopeGuard([this, guardando = f->Guardando] { f->Guardando = guardando; });
        f->Guardando = true;
        const std::optional<Inventario> inventario =
            leer(f->valor(QStringLiteral("SELECT id_inv FROM dalu_inventario WHERE num = ?"), {num}));
        const QVariant idTabRod = f->valor(QStringLiteral("SELECT Id_tab_rod FROM dalu_tab_rod WHERE num = ?"), {num});
        // A stand with no stand table gets results computed from no classes. A failed read of the
        // inventory or of the class rows shows one message and writes nothing.
        auto filas = !inventario ? std::nullopt
                     : idTabRod.isNull() ? std::optional<std::vector<FilaTablaRodal>>(std::vector<FilaTablaRodal>{})
                                         : leerTablaRodal(*f->ConexionBD, idTabRod);
        if (!inventario || !filas)
            return fallaLectura();
        if (f->m_reglas.escribir(resultados(num, *inventario, *filas)))
            f->m_reglas.refrescar(kResultados);
    }

private:
    // The text a list of the main database's atributotipo shows for a code.
    QString descripcion(int lista, const Field *codigo) const
    {
        // The lookup runs on the main database, as the third argument asks. An empty code, or a
        // code not in the list, gives an empty text.
        if (vacio(codigo))
            return {};
        return f->valor(QStringLiteral("SELECT att_descripcion FROM atributotipo WHERE att_tipo = ? AND att_codigo = ?"),
                        {lista, codigo->Value()}, true)
            .toString();
    }

    std::optional<Inventario> leer(const QVariant &idInv)
    {
        SqlError error;
        std::optional<Inventario> inventario = leerInventario(*f->ConexionBD, idInv, &error);
        // The error is shown here, so callers only return when the result is empty.
        if (!inventario)
            f->DialogoError(MensajeErrorBBDD(QStringLiteral("No se pudo leer el inventario del rodal"), error));
        return inventario;
    }

    std::optional<EspeciesTabla> especiesTabla(const QVariant &idTabRod)
    {
        const QueryResult r = f->ConexionBD->select(
            QStringLiteral("SELECT esp1, esp2, esp3, esps FROM dalu_tab_rod WHERE Id_tab_rod = ?"), {idTabRod});
        EspeciesTabla e;
        // A missing stand-table row gives a default EspeciesTabla, not a failure. Only the lookup
        // of the other species' codes can fail, and without a main connection that list is empty.
        if (r.rows.isEmpty())
            return e;
        const QVariantList &v = r.rows.first();
        e.esp1 = int(numeroGuardado(v.value(0)));
        e.esp2 = int(numeroGuardado(v.value(1)));
        e.esp3 = int(numeroGuardado(v.value(2)));
        SqlError error;
        const auto otras = f->ConexionBDPpal ? codigosEspecies(*f->ConexionBDPpal, v.value(3).toString(), &error)
                                             : std::optional<std::vector<int>>(std::vector<int>{});
        if (!otras)
            return std::nullopt;
        e.otras = *otras;
        return e;
    }

    void fallaLectura()
    {
        f->DialogoError(QStringLiteral("No se pudieron leer las tablas del inventario del rodal"));
    }

    // dalu_car and with it the stand table show the stand.
    void mostrarRodal(const QString &num)
    {
        Dataset *car = f->tabla(QStringLiteral("car"));
        // The row moves only when dalu_car is browsing, non-empty and on another stand, so a row
        // being edited is never moved away from.
        if (car && car->Active() && car->State() == DatasetState::Browse && !car->IsEmpty()
            && car->FieldByName(QStringLiteral("num"))->AsString() != num)
            car->Locate(QStringLiteral("num"), num);
    }

    // One UPDATE per class row sets den and area for the four groups. The parameters follow the
    // column order, eight values, with the row Id last.
    static Sentencia densidades(const FilaTablaRodal &fila, const QVariant &id)
    {
        QStringList columnas;
        QVariantList params;
        for (int g = 0; g < kGrupos; ++g) {
            columnas << columna(g, "den") + QStringLiteral(" = ?") << columna(g, "area") + QStringLiteral(" = ?");
            params << fila.den[g] << fila.area[g];
        }
        return {QStringLiteral("UPDATE dalu_tab_rod_det SET %1 WHERE Id = ?").arg(columnas.join(QStringLiteral(", "))),
                params << id};
    }

    // One placeholder is written per column: 3 fixed columns plus 2 per group, or 3 per group with
    // volumes. That gives 15 for dalu_tab_rod_det and 11 for dalu_est_var. Both tables take
    // fila.area, under the column suffix passed in.
    static Sentencia insertar(const QString &tabla, const QVariant &idTabRod, const FilaTablaRodal &fila, const char *area,
                              bool volumenes)
    {
        QStringList columnas{QStringLiteral("Id_tab_rod"), QStringLiteral("clas_men"), QStringLiteral("clas_may")};
        QVariantList params{idTabRod, fila.clasMen, fila.clasMay};
        for (int g = 0; g < kGrupos; ++g) {
            columnas << columna(g, "den") << columna(g, area);
            params << fila.den[g] << fila.area[g];
            if (volumenes) {
                columnas << columna(g, "vol");
                params << fila.vol[g];
            }
        }
        return {QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                    .arg(tabla, columnas.join(QStringLiteral(", ")), QStringList(columnas.size(), QStringLiteral("?")).join(QLatin1Char(','))),
                params};
    }

    // The stand's summaries and sampling statistics from its trees and stand table.
    static QList<Sentencia> resultados(const QString &num, const Inventario &inventario, const std::vector<FilaTablaRodal> &filas)
    {
        // Three UPDATEs keyed on the stand number: per-group density, basal area and volume; the
        // totals, with the surface copied from dalu_car; and the sampling statistics, with missing
        // values as NULL and kTablaT in both t columns. An UPDATE that finds no row for the stand
        // writes nothing.
        const ResumenInventario ri = resumenInventario(filas);
        const ResumenGeneral rg = resumenGeneral(ri);
        const Muestreo m = muestreo(inventario, filas);
        QStringList columnas;
        QVariantList params;
        for (int g = 0; g < kGrupos; ++g) {
            columnas << columna(g, "den") + QStringLiteral(" = ?") << columna(g, "ab") + QStringLiteral(" = ?")
                     << columna(g, "vol") + QStringLiteral(" = ?");
            params << ri.den[g] << ri.ab[g] << ri.vol[g];
        }
        return {
            {QStringLiteral("UPDATE dalu_res_inv SET %1 WHERE num = ?").arg(columnas.join(QStringLiteral(", "))), params << num},
            {QStringLiteral("UPDATE dalu_res_gral SET sup = (SELECT sup FROM dalu_car WHERE num = ?), den = ?, ab = ?, vol = ? "
                            "WHERE num = ?"),
             {num, rg.den, rg.ab, rg.vol, num}},
            {QStringLiteral("UPDATE dalu_res_mue SET num_uni = ?, num_arb_med = ?, are_bas_med = ?, num_arb_var = ?, "
                            "are_bas_var = ?, num_arb_desv = ?, are_bas_desv = ?, num_arb_coef = ?, are_bas_coef = ?, "
                            "num_arb_t = ?, area_bas_t = ?, num_arb_err = ?, area_bas_err = ? WHERE num = ?"),
             {m.numUni, m.numArbMed, m.areBasMed, opcional(m.numArbVar), opcional(m.areBasVar), opcional(m.numArbDesv),
              opcional(m.areBasDesv), opcional(m.numArbCoef), opcional(m.areBasCoef), kTablaT, kTablaT, opcional(m.numArbErr),
              opcional(m.areaBasErr), num}},
        };
    }

    // The form whose datasets, connections, Guardando flag and rules are used, reached as its
    // friend.
    TFormDALU *f;
};

void TFormDALU::enlazarInventario()
{
    const auto antesDePost = &ReglasFormulario::antesDePost;
    // Chains the rule after any AfterDelete handler already set, so the earlier handler still runs
    // first.
    auto despues = [](Dataset *ds, const Dataset::Event &regla) {
        if (!ds)
            return;
        const Dataset::Event previo = ds->AfterDelete;
        ds->AfterDelete = [previo, regla](Dataset *d) {
            if (previo)
                previo(d);
            regla(d);
        };
    };

    Dataset *ci = tabla(QStringLiteral("car_inv"));
    // An empty car_inv row is dropped before it is posted; after a post, its values are spread to
    // the stands' inventories.
    antesDePost(ci, [this](Dataset *d) { InventarioDalu(this).caracteristicasAntesDePost(d); }, nullptr);
    m_reglas.trasPost(ci, [this](Dataset *) { InventarioDalu(this).parametros(); });

    m_reglas.trasPost(tabla(QStringLiteral("inventario")), [this](Dataset *d) { InventarioDalu(this).inventarioTrasPost(d); });
    // Both hooks keep the handlers already set and then update the plot button, so it follows
    // every edit of the inventory row.
    if (DataSource *fuente = m_formulario->dataSource(QStringLiteral("dalu_inventario"))) {
        const auto estado = fuente->OnStateChange;
        fuente->OnStateChange = [this, estado](DataSource *s) {
            if (estado)
                estado(s);
            InventarioDalu(this).botonParcelas();
        };
        const auto datos = fuente->OnDataChange;
        fuente->OnDataChange = [this, datos](DataSource *s, Field *campo) {
            if (datos)
                datos(s, campo);
            InventarioDalu(this).botonParcelas();
        };
    }
    if (auto *b = findComponent<QPushButton>(this, QStringLiteral("btnCrearParcela"))) {
        // Starts disabled until botonParcelas finds a complete inventory row being edited.
        b->setEnabled(false);
        connect(b, &QPushButton::clicked, this, [this] { InventarioDalu(this).crearParcelas(); });
    }

    // Consecutive trees default to the species of the last one, from plot to plot.
    Dataset *arboles = tabla(QStringLiteral("parcela"));
    if (arboles) {
        // The species is shared by both lambdas: BeforeInsert records the current tree's species
        // and AfterInsert puts it on the new row. It is never cleared, so the first tree of a new
        // plot gets the last species entered.
        auto especie = std::make_shared<QVariant>();
        arboles->BeforeInsert = [especie, antes = arboles->BeforeInsert](Dataset *d) {
            if (antes)
                antes(d);
            // A plot without trees yet keeps the species of the last one entered.
            if (!d->IsEmpty() && !d->FieldByName(QStringLiteral("esp"))->IsNull())
                *especie = d->FieldByName(QStringLiteral("esp"))->Value();
        };
        arboles->AfterInsert = [especie, despues = arboles->AfterInsert](Dataset *d) {
            if (despues)
                despues(d);
            if (!especie->isNull())
                d->FieldByName(QStringLiteral("esp"))->setValue(*especie);
        };
    }
    // Before a tree is posted, the plot check runs first and then the field checks. After a post
    // or a delete the stand is recomputed; deletes pass no species.
    antesDePost(arboles, [this](Dataset *d) { InventarioDalu(this).arbolSinParcela(d); },
                [this](Dataset *d) { InventarioDalu(this).validarArbol(d); });
    m_reglas.trasPost(arboles, [this](Dataset *d) { InventarioDalu(this).arbolCambiado(d->FieldByName(QStringLiteral("esp"))->Value()); });
    despues(arboles, [this](Dataset *) { InventarioDalu(this).arbolCambiado({}); });

    // A stand-table row gets its stand number before posting, then its limits are checked.
    antesDePost(tabla(QStringLiteral("tab_rod")), [this](Dataset *d) { InventarioDalu(this).tablaRodalAntesDePost(d); },
                [this](Dataset *d) { InventarioDalu(this).validarTablaRodal(d); });
    if (auto *b = findComponent<QPushButton>(this, QStringLiteral("btnCrear")))
        connect(b, &QPushButton::clicked, this, [this] { InventarioDalu(this).crearTablaRodal(); });

    Dataset *det = tabla(QStringLiteral("tab_rod_det"));
    // Both posting and deleting a class row rewrite the stand's results.
    m_reglas.trasPost(det, [this](Dataset *) { InventarioDalu(this).tablaCambiada(); });
    despues(det, [this](Dataset *) { InventarioDalu(this).tablaCambiada(); });
}

void TFormDALU::enlazarCamposInventario()
{
    // Fields exist once their datasets have opened; they are kept across reopening.
    if (Dataset *ci = tabla(QStringLiteral("car_inv"))) {
        // Changing any general characteristic spreads it to the stands at once, without waiting
        // for the row to be posted.
        for (const char *c : {"lumo_tip_mue", "lumo_form_parc", "lumo_tam_parc"}) {
            if (Field *campo = ci->FindField(QLatin1String(c)))
                campo->OnChange = [this](Field *) { InventarioDalu(this).parametros(); };
        }
    }
    // Each group's density drives its own area column: area in the detail table and ab in the
    // variables table. For example, otra_den sets otra_area in one and otra_ab in the other.
    for (const auto &[sufijo, area] : {std::pair{"tab_rod_det", "area"}, std::pair{"est_var", "ab"}}) {
        Dataset *ds = tabla(QLatin1String(sufijo));
        for (int g = 0; ds && g < kGrupos; ++g) {
            if (Field *den = ds->FindField(columna(g, "den")))
                den->OnChange = [destino = columna(g, area)](Field *campo) { InventarioDalu::areaDeDensidad(campo, destino); };
        }
    }
    // Sets the plot button for the inventory row as it is when the fields are bound.
    InventarioDalu(this).botonParcelas();
}
