// The KELU window as the program loads it: its outline, pages and datasets.
#include "kelufixture.h"

#include "datasource.h"
#include "dbedit.h"
#include "formdescriptionparser.h"
#include "gridcolumn.h"

#include <QImage>
#include <QTabWidget>

// Splitting on CRLF with empty parts dropped means a trailing line break adds no entry. The
// outline's indentation carries its nesting: no tab for the title, one for a page, two for a
// sub-page such as Clima. The test expects 15 outline lines and 15 tab pages.
TEST_F(KeluFixture, OutlineHasTheTitleAndOneLinePerPage)
{
    const QStringList lineas = form->Secciones.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(lineas.size(), 15);
    EXPECT_EQ(lineas[0], QStringLiteral("PLAN DE MANEJO PLANTACIONES FORESTALES"));
    EXPECT_EQ(lineas[3], QStringLiteral("\t\tClima"));
    EXPECT_EQ(lineas[14], QStringLiteral("\tProtección al Recurso Forestal"));
    ASSERT_NE(form->Paginas, nullptr);
    EXPECT_EQ(form->Paginas->count(), 15);
    // Only the first 15 characters are compared, so whatever the title carries after the form's
    // name is not checked.
    EXPECT_EQ(form->windowTitle().left(15), QStringLiteral("Formulario KELU"));
}

TEST_F(KeluFixture, EveryPageHasItsHelpPage)
{
    for (int i = 0; i < form->Paginas->count(); ++i) {
        // The page is switched before PaginaAyuda is asked, so each iteration looks up the help
        // file of page i under BRENVIK_BIN_DIR/pres, and a failure prints the file name that is
        // missing.
        form->CambiarHoja(i);
        EXPECT_TRUE(QFile::exists(QStringLiteral(BRENVIK_BIN_DIR "/pres/") + form->PaginaAyuda())) << form->PaginaAyuda().toStdString();
    }
}

// Pictures of every page, for looking at (build/tests/kelu_paginas/NN.png).
TEST_F(KeluFixture, EveryPageRenders)
{
    llenarPlan();
    // Filling the plan must leave no messages, so the pictures show a plan whose rows all posted
    // without complaint.
    EXPECT_TRUE(mensajes().isEmpty()) << mensajes().join(QLatin1Char('\n')).toStdString();
    FotografiarPaginas(form, area, QStringLiteral("kelu_paginas"));
}

// --- field checks: one row posted on a plan holding stands 1 and 2 and sector A.
struct CasoComprobacion
{
    const char *nombre;
    const char *tabla;
    KeluFixture::Valores valores;
    const char *mensaje; // the check's text, empty when the post passes
};

// gtest calls this to print a case, so a failing case shows its name instead of its raw bytes.
void PrintTo(const CasoComprobacion &c, std::ostream *os)
{
    *os << c.nombre;
}

class Comprobaciones : public KeluFixture, public ::testing::WithParamInterface<CasoComprobacion>
{
};

TEST_P(Comprobaciones, PostPassesOrShowsTheFirstFailure)
{
    // RodalRepetido and SectorRepetido depend on this set-up, since "2" and "A" clash with the
    // rows it posts.
    rodalesYSector();
    const CasoComprobacion &c = GetParam();
    const bool posteado = agregar(QLatin1String(c.tabla), c.valores);
    const QString esperado = QString::fromUtf8(c.mensaje);
    // A row counts as posted exactly when no message is expected.
    EXPECT_EQ(posteado, esperado.isEmpty());
    if (esperado.isEmpty())
        EXPECT_TRUE(mensajes().isEmpty()) << mensajes().join(QLatin1Char('\n')).toStdString();
    else
        EXPECT_EQ(mensajes(), QStringList{QStringLiteral("Error en Formulario KELU: \n\n") + esperado + QLatin1Char('.')});
}

// Cases worth tracing. With both num and num_sec empty, validarRodalOSector checks num_sec first,
// so the message names "Sector Nº". In CaminoIncompleto, cam_id alone makes the whole road
// required, and num_cam fails first. In SoloCancha the road fields are all empty, so only the yard
// is checked. CanchaSinSuperficie reports "vacío" rather than "nulo" because tvNoVacio is checked
// before tvPositivo. UnidadDeRodalesDesconocidos names stand 9, which SuperficieUnidad counts as
// 0, so sup_tot becomes 0 and fails.
const CasoComprobacion kComprobaciones[] = {
    {"RodalSinNumero", "desc", {{"sup", "3"}, {"ano", "2000"}, {"esp", "PINO"}, {"est_san", "1"}, {"cap", "4"}},
     "El campo \"Rodal Nº\" no puede quedar vacío"},
    {"RodalRepetido", "desc", {{"num", "2"}, {"sup", "3"}, {"ano", "2000"}, {"esp", "PINO"}, {"est_san", "1"}, {"cap", "4"}},
     "El campo \"Rodal Nº\" contiene un valor utilizado anteriormente.\nSólo se permiten valores únicos para este campo"},
    {"RodalSinSuperficie", "desc", {{"num", "3"}, {"sup", "0"}, {"ano", "2000"}, {"esp", "PINO"}, {"est_san", "1"}, {"cap", "4"}},
     "El campo \"Superficie (ha)\" no puede ser nulo"},
    {"RodalAnoFueraDeRango", "desc", {{"num", "3"}, {"sup", "1"}, {"ano", "1899"}, {"esp", "PINO"}, {"est_san", "1"}, {"cap", "4"}},
     "El campo \"Año Plantación\" sólo permite valores de año entre 1900 y 2099"},
    {"SectorRepetido", "det_sec", {{"num_sec", "A"}, {"sup", "1"}, {"cap", "4"}, {"tip_veg", "1"}},
     "El campo \"Sector Nº\" contiene un valor utilizado anteriormente.\nSólo se permiten valores únicos para este campo"},
    {"FisiografiaSinRodalNiSector", "fis", {{"form", "1"}, {"pen", "5"}, {"alt", "300"}, {"exp", "1"}, {"pos", "1"}},
     "El campo \"Sector Nº\" no puede quedar vacío"},
    {"FisiografiaDeUnRodal", "fis", {{"num", "1"}, {"form", "1"}, {"pen", "0"}, {"alt", "300"}, {"exp", "1"}, {"pos", "1"}}, ""},
    {"FisiografiaPendienteNegativa", "fis", {{"num_sec", "A"}, {"form", "1"}, {"pen", "-1"}, {"alt", "3"}, {"exp", "1"}, {"pos", "1"}},
     "El campo \"Pendiente media (%)\" no puede contener valores negativos"},
    {"HidrografiaSinRodalNiSector", "hidr", {{"masa", "1"}, {"temp", "1"}, {"dist", "10"}, {"ancho", "2"}},
     "El campo \"Sector Nº\" no puede quedar vacío"},
    {"HidrografiaDeUnSector", "hidr", {{"num_sec", "A"}, {"masa", "1"}, {"temp", "1"}, {"dist", "10"}, {"ancho", "0"}}, ""},
    {"IncendioSinSuperficie", "ocu_inc", {{"lug", "Borde"}, {"num", "1"}, {"sup", "0"}, {"ano", "2001"}, {"causa", "x"}, {"origen", "1"}},
     "El campo \"Superficie afectada (ha)\" no puede ser nulo"},
    {"RestriccionSinRecursoHidrico", "rest_var", {{"num", "1"}}, "El campo \"Recursos Hídricos\" no puede quedar vacío"},
    {"UnidadSinRodales", "obj", {{"obj", "Producción"}, {"unidad", "UM"}}, "El campo \"Rodal(es) Nº\" no puede quedar vacío"},
    {"UnidadDeRodalesDesconocidos", "obj", {{"obj", "Producción"}, {"num", "9"}, {"unidad", "UM"}},
     "El campo \"Superficie total unidad (ha)\" no puede ser nulo"},
    {"CaminoIncompleto", "plan_cam", {{"cam_id", "C1"}, {"long", "2"}, {"ancho", "4"}}, "El campo \"Nº\" no puede quedar vacío"},
    {"CaminoSinLongitud", "plan_cam", {{"cam_id", "C1"}, {"num_cam", "1"}, {"long", "0"}, {"ancho", "4"}},
     "El campo \"Longitud (km)\" no puede ser nulo"},
    {"SoloCancha", "plan_cam", {{"can_id", "K1"}, {"num_can", "1"}, {"sup", "0,5"}}, ""},
    {"CanchaSinSuperficie", "plan_cam", {{"can_id", "K1"}, {"num_can", "1"}}, "El campo \"Superficie (ha)\" no puede quedar vacío"},
    {"CaminoYCancha", "plan_cam", {{"cam_id", "C1"}, {"num_cam", "1"}, {"long", "2"}, {"ancho", "4"}, {"can_id", "K1"}, {"num_can", "1"}, {"sup", "1"}}, ""},
};

// Each generated test is named after its case, for example
// Kelu/Comprobaciones.PostPassesOrShowsTheFirstFailure/RodalRepetido, so names must stay unique
// and valid identifiers.
INSTANTIATE_TEST_SUITE_P(Kelu, Comprobaciones, ::testing::ValuesIn(kComprobaciones),
                         [](const ::testing::TestParamInfo<CasoComprobacion> &i) { return std::string(i.param.nombre); });

TEST_F(KeluFixture, SetUpMarksThePropertyUnknownWithoutAnyMessage)
{
    // After set-up the property code holds -1, and that marking must not produce any message.
    EXPECT_EQ(filas(QStringLiteral("SELECT cod_pre FROM kelu")), QStringList{QStringLiteral("-1")});
    EXPECT_TRUE(mensajes().isEmpty()) << mensajes().join(QLatin1Char('\n')).toStdString();
}

// The working copy's writes were forced to disk like the main database's, four waits per row.
TEST_F(KeluFixture, TheWorkingCopyIsAScratchFileAndTheMainDatabaseIsNot)
{
    const auto sincronia = [](Connection *c) { return c->select(QStringLiteral("PRAGMA synchronous")).rows.value(0).value(0).toInt(); };
    EXPECT_EQ(sincronia(form->ConexionBD), 0);
    EXPECT_EQ(sincronia(form->ConexionBDPpal), 2);
}

TEST_F(KeluFixture, JudicialMemoIsWritableExactlyWhenTheBoxIsTicked)
{
    QWidget *memo = form->findChild<QWidget *>(QStringLiteral("mem_resJud_desc"));
    ASSERT_NE(memo, nullptr);
    // The memo starts disabled because the box is unticked in a new plan.
    EXPECT_FALSE(memo->isEnabled());
    Dataset *ppal = tabla(QString());
    ppal->Edit();
    // The sequence true, false, true shows the memo follows the box both ways and re-enables after
    // being disabled. Only Edit is called with no Post, because the main data source's
    // OnDataChange reacts to resJud_tiene as soon as the field changes.
    for (bool tiene : {true, false, true}) {
        ppal->FieldByName(QStringLiteral("resJud_tiene"))->setAsBoolean(tiene);
        EXPECT_EQ(memo->isEnabled(), tiene);
    }
}

TEST_F(KeluFixture, FormCheckWantsAMeasureForEveryStatedRestriction)
{
    rodalesYSector();
    EXPECT_TRUE(form->ValidarFormulario());
    ASSERT_TRUE(agregar(QStringLiteral("rest_var"), {{"num", "1"}, {"suelo", "Erosión"}, {"rec_hid", "47"}}));
    bool valido = true;
    // catchAbort returns false when the call aborted, so valido keeps its initial value here.
    EXPECT_FALSE(catchAbort([&] { valido = form->ValidarFormulario(); }));
    EXPECT_EQ(mensajes().value(0), QStringLiteral("Error en Formulario KELU: \n\nHay rodales que tienen restricciones ambientales "
                                                  "definidas, pero\nno tienen explicitada sus medidas de protección."));
    // The failed check also moves both the form's current page and the tab widget to page 13,
    // where the measures are entered.
    EXPECT_EQ(form->HojaActual, 13);
    EXPECT_EQ(form->Paginas->currentIndex(), 13);

    // The test never appends this kelu_mepr row; it is there because the restriction was posted.
    // Filling its measure is enough to make the whole form pass again.
    ASSERT_TRUE(modificar(QStringLiteral("mepr"), "tip_rest", QStringLiteral("53"), {{"med_prot", "Curvas de nivel"}}));
    EXPECT_TRUE(form->ValidarFormulario());
}

TEST_F(KeluFixture, EveryListTheDescriptionNamesIsAttached)
{
    QStringList errores;
    const auto d = FormDescriptionParser::parseFile(QStringLiteral(":/forms/KELU.form"), &errores);
    ASSERT_TRUE(d) << errores.join(QLatin1Char('\n')).toStdString();
    int listas = 0;
    // Children are walked before a control's own grid columns, so lists in nested grids are
    // counted as well.
    std::function<void(const QList<ControlDescription> &)> recorrer = [&](const QList<ControlDescription> &controles) {
        for (const ControlDescription &c : controles) {
            recorrer(c.children);
            for (const GridColumnDescription &col : c.grid.columns) {
                if (col.list.isEmpty())
                    continue;
                ++listas;
                GridColumn *g = form->findChild<DBGrid *>(c.name)->ColumnByFieldName(col.field);
                ASSERT_NE(g, nullptr) << c.name.toStdString();
                // Columns whose list name starts with "tce" must get a key list. Every other
                // listed column must show an ellipsis button that opens a picker.
                if (col.list.startsWith(QLatin1String("tce")))
                    EXPECT_FALSE(g->KeyList().isEmpty()) << c.name.toStdString() << " " << col.field.toStdString();
                else
                    EXPECT_EQ(g->buttonStyle(), GridColumn::ButtonStyle::Ellipsis) << c.name.toStdString() << " " << col.field.toStdString();
            }
        }
    };
    for (const PageDescription &p : d->pages)
        recorrer(p.controls);
    // The count of 31 catches a description change that silently drops or adds a list.
    EXPECT_EQ(listas, 31);
}

// --- the document's request form DORVO: the first page shows its property data.
class KeluConDorvo : public KeluFixture
{
protected:
    // gtest constructs the fixture before calling SetUp, so setting conDorvo here takes effect
    // while the document is being opened.
    KeluConDorvo() { conDorvo = true; }
};

TEST_F(KeluConDorvo, PropertyPageShowsTheRequestFormsDataReadOnly)
{
    // value() returns null when the document holds no second form, which the next assertion
    // reports instead of crashing.
    TCustomMDIChild *dorvo = formularios.value(1);
    ASSERT_NE(dorvo, nullptr);
    // Filled by hand, without the request form's own checks.
    dorvo->Guardando = true;
    Dataset *ppal = dorvo->DatasetPpal;
    ppal->Edit();
    ppal->FieldByName(QStringLiteral("nom_pre"))->setAsString(QStringLiteral("EL ROBLE"));
    ppal->FieldByName(QStringLiteral("sup"))->setAsString(QStringLiteral("120,5"));
    ASSERT_TRUE(catchAbort([ppal] { ppal->Post(); }));
    Dataset *coo = form->BuscarDataset(QStringLiteral("dorvo"), QStringLiteral("coo"));
    ASSERT_NE(coo, nullptr);
    coo->Append();
    coo->FieldByName(QStringLiteral("pun"))->setAsString(QStringLiteral("Portón"));
    coo->FieldByName(QStringLiteral("n"))->setAsString(QStringLiteral("6298000"));
    coo->FieldByName(QStringLiteral("e"))->setAsString(QStringLiteral("352000"));
    ASSERT_TRUE(catchAbort([coo] { coo->Post(); }));
    dorvo->Guardando = false;

    auto *nombre = form->findChild<DBEdit *>(QStringLiteral("edt_nom_pre"));
    ASSERT_NE(nombre, nullptr);
    EXPECT_EQ(nombre->text(), QStringLiteral("EL ROBLE"));
    // The property name is shown from the request form and must not be editable from KELU.
    EXPECT_TRUE(nombre->isReadOnly());
    EXPECT_EQ(form->findChild<DBEdit *>(QStringLiteral("edt_sup"))->text(), QStringLiteral("120,5"));
    DBGrid *coordenadas = form->findChild<DBGrid *>(QStringLiteral("dbgCoordenadas"));
    ASSERT_NE(coordenadas, nullptr);
    ASSERT_NE(coordenadas->dataSource(), nullptr);
    // The grid must be bound to the very dataset object the request form owns, not a copy, so rows
    // added there show up here.
    EXPECT_EQ(coordenadas->dataSource()->DataSet(), coo);
    for (const char *grilla : {"dbgPropietarios", "dbgRoles", "dbgRolesContiguos"}) {
        DBGrid *g = form->findChild<DBGrid *>(QLatin1String(grilla));
        // The other three property grids only need a bound dataset; their contents are not
        // checked.
        ASSERT_TRUE(g && g->dataSource() && g->dataSource()->DataSet()) << grilla;
    }
    EXPECT_TRUE(mensajes().isEmpty()) << mensajes().join(QLatin1Char('\n')).toStdString();

    area->show();
    form->CambiarHoja(0);
    // The window is shown and events are processed before grabbing, so the page is laid out when
    // it is saved.
    QCoreApplication::processEvents();
    QDir().mkpath(QStringLiteral("kelu_paginas"));
    form->grab().save(QStringLiteral("kelu_paginas/00_dorvo.png"));
}

// A saved plan reopens whole, and its rules keep working on the loaded data.
TEST_F(KeluFixture, SavedPlanReopensWithItsRulesAtWork)
{
    llenarPlan();
    Dataset *ppal = tabla(QString());
    ppal->Edit();
    ppal->FieldByName(QStringLiteral("resJud_tiene"))->setAsBoolean(true);
    ppal->FieldByName(QStringLiteral("resJud_desc"))->setAsString(QStringLiteral("Causa rol 123-2019"));
    ASSERT_TRUE(catchAbort([ppal] { ppal->Post(); }));
    const QString archivo = app + QStringLiteral("plan.fkel");
    ASSERT_TRUE(TCustomMDIChild::GuardarDocumento(archivo, {form.data()}));
    const QStringList tablas{QStringLiteral("kelu_desc"), QStringLiteral("kelu_obj"), QStringLiteral("kelu_mepr"),
                             QStringLiteral("kelu_poda"), QStringLiteral("kelu")};
    // Rows are captured after saving and compared after reloading, so any table that loses or
    // alters a row on the round trip fails the comparison.
    const QStringList antes = ContenidoTablas(form->ConexionBD, tablas);

    abrirDocumento();
    ASSERT_TRUE(form->Cargar(archivo));
    const QStringList despues = ContenidoTablas(form->ConexionBD, tablas);
    EXPECT_EQ(despues, antes);
    // The memo is enabled after loading because the main data source's change handler also runs
    // resolucionJudicialCambiada when no field is given.
    EXPECT_TRUE(form->findChild<QWidget *>(QStringLiteral("mem_resJud_desc"))->isEnabled());

    ASSERT_TRUE(modificar(QStringLiteral("desc"), "num", QStringLiteral("1"), {{"num", "1A"}}));
    // Renaming stand 1 to 1A rewrites the unit's comma list ("1A, 2") and the protection measures'
    // stand number without any of those rows being posted.
    EXPECT_EQ(filas(QStringLiteral("SELECT num FROM kelu_obj")), QStringList{QStringLiteral("1A, 2")});
    EXPECT_EQ(filas(QStringLiteral("SELECT DISTINCT num FROM kelu_mepr")), QStringList{QStringLiteral("1A")});
    ASSERT_TRUE(modificar(QStringLiteral("var_cli"), "var", QStringLiteral("1"), {{"var", "2"}}));
    // Changing a climatic variable from 1 to 2 also moves its source row, leaving sources 2 and 4.
    EXPECT_EQ(filas(QStringLiteral("SELECT var FROM kelu_fte_inf ORDER BY var")), (QStringList{QStringLiteral("2"), QStringLiteral("4")}));
}

TEST_F(KeluFixture, ThePlanItselfWantsItsSurfacesAndProtectionMeasuresUnlessSaving)
{
    rodalesYSector();
    // A unit naming stand 1 is added first, so the plan holds a unit as well as its surfaces.
    ASSERT_TRUE(agregar(QStringLiteral("obj"), {{"obj", "P"}, {"num", "1"}, {"unidad", "UM-1"}}));
    Dataset *ppal = tabla(QString());
    ppal->Edit();
    for (const auto &[campo, valor] : Valores{{"uso_rec_pla", "12,5"}, {"uso_rec_bos", "0"}, {"sue_for", "0"}, {"sue_ref", "0"}})
        ppal->FieldByName(QLatin1String(campo))->setAsString(valor);
    // The post is rejected only for the missing pest-prevention measures, with a single message.
    EXPECT_FALSE(catchAbort([ppal] { ppal->Post(); }));
    EXPECT_EQ(mensajes(), QStringList{QStringLiteral("Error en Formulario KELU: \n\nEl campo \"Medidas de Prevención contra Plagas\" "
                                                     "no puede quedar vacío.")});
    form->Guardando = true;
    // With Guardando set, the same post passes and adds no message, so the count stays at 1.
    EXPECT_TRUE(catchAbort([ppal] { ppal->Post(); }));
    form->Guardando = false;
    EXPECT_EQ(mensajes().size(), 1);
    // uso_rec_pla was typed as "12,5" but is stored as 12.5, and sup_afe reads the same 12.5 once
    // the post has gone through.
    EXPECT_EQ(filas(QStringLiteral("SELECT sup_afe, uso_rec_pla FROM kelu")), QStringList{QStringLiteral("12.5|12.5")});
}
