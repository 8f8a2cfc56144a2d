// The request WIRO in a document with a principal form: a project over several
// properties, each a row of the main dataset with its own property tables. Adding and
// deleting properties, the fill and the write-back of the current one, the project's
// check, the exchange XML of every property and the printout of one.
#include "documentowiro.h"

#include "datasource.h"
#include "imprimirpdf.h"
#include "pdfatexto.h"
#include "textoesperado.h"

#include <QDate>

namespace {

TEST_F(Wiro, PropertiesComeFromTheNavigatorAndTheLastOneStays)
{
    ASSERT_EQ(predios()->RecordCount(), 1);
    EXPECT_EQ(campo("cod_pre")->AsInteger(), -1);
    EXPECT_EQ(cajas(), QStringLiteral("1 de 1"));
    EXPECT_EQ(maestro()->FieldByName(QStringLiteral("sol"))->AsString(), QStringLiteral("Documento de prueba"));

    // The only property cannot go: a beep, and it is still there.
    EXPECT_FALSE(navegador()->trigger(DBNavigator::Delete));
    EXPECT_EQ(pitidos, 1);
    EXPECT_EQ(predios()->RecordCount(), 1);

    elegirEnFila(7);
    const QVariant primero = campo("id_pre")->Value();
    nuevoPredio();
    EXPECT_EQ(campo("cod_pre")->AsInteger(), -1);
    EXPECT_EQ(cajas(), QStringLiteral("2 de 2"));
    const QVariant segundo = campo("id_pre")->Value();
    EXPECT_NE(segundo, primero);
    EXPECT_EQ(tabla("pro")->RecordCount(), 0); // the new property's tables start empty
    agregarPropietario(11111111, QStringLiteral("Nuevo"));
    nuevoPredio();
    predios()->setRecNo(2);
    EXPECT_EQ(cajas(), QStringLiteral("2 de 3"));
    ASSERT_TRUE(predios()->Insert());
    EXPECT_EQ(cajas(), QStringLiteral("4 de 3")); // the row being inserted
    predios()->Cancel();
    EXPECT_EQ(cajas(), QStringLiteral("2 de 3"));

    // With several, one goes, and its property rows with it; the others keep theirs.
    ASSERT_EQ(campo("id_pre")->Value(), segundo);
    dialogos.responder({ID::YES});
    EXPECT_TRUE(navegador()->trigger(DBNavigator::Delete)) << dialogos.textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(predios()->RecordCount(), 2);
    EXPECT_EQ(filasTrabajo("wiro_pro", segundo), 0);
    EXPECT_EQ(filasTrabajo("wiro_pro", primero), 1);
    EXPECT_EQ(filasTrabajo("wiro_rol", primero), 1);
    EXPECT_EQ(filasTrabajo("wiro_coo", primero), 1);
    EXPECT_EQ(pitidos, 1);
}

// Regression: a roll that could not be posted let the navigator move on, and the window
// showed the next property over this one's rolls and owners.
TEST_F(Wiro, ARollThatCannotBePostedKeepsThePropertyInPlace)
{
    elegirEnFila(7);
    nuevoPredio();
    elegirEnFila(8);
    ASSERT_TRUE(navegador()->trigger(DBNavigator::First));
    ASSERT_EQ(campo("nom_pre")->AsString(), QStringLiteral("El Roble"));
    for (const DBNavigator::Button boton : {DBNavigator::Next, DBNavigator::Last, DBNavigator::Insert}) {
        SCOPED_TRACE(int(boton));
        dialogos.boxes.clear();
        Dataset *roles = tabla("rol");
        ASSERT_TRUE(roles->Append());
        roles->FieldByName(QStringLiteral("rol"))->setAsString(QStringLiteral("999-1"));
        EXPECT_FALSE(navegador()->trigger(boton));
        EXPECT_TRUE(dialogos.textos().join(QLatin1Char('|')).contains(QStringLiteral("El campo \"Comuna\" no puede quedar vacío.")))
            << dialogos.textos().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(cajas(), QStringLiteral("1 de 2"));
        EXPECT_EQ(campo("nom_pre")->AsString(), QStringLiteral("El Roble"));
        EXPECT_EQ(roles->State(), DatasetState::Insert);
        roles->Cancel();
    }
    EXPECT_EQ(predios()->RecordCount(), 2);
}

// Regression: the navigator's delete took a property with all its rows without asking.
TEST_F(Wiro, DeletingAPropertyAsksFirst)
{
    elegirEnFila(7);
    nuevoPredio();
    const QVariant segundo = campo("id_pre")->Value();
    agregarPropietario(11111111, QStringLiteral("Nuevo"));
    dialogos.boxes.clear();
    dialogos.responder({ID::NO});
    EXPECT_FALSE(navegador()->trigger(DBNavigator::Delete));
    EXPECT_EQ(dialogos.textos(), QStringList{QStringLiteral("¿Está seguro de eliminar este registro?")});
    EXPECT_EQ(predios()->RecordCount(), 2);
    EXPECT_EQ(campo("id_pre")->Value(), segundo);
    EXPECT_EQ(filasTrabajo("wiro_pro", segundo), 1);
    EXPECT_EQ(pitidos, 0);
}

TEST_F(Wiro, TheProjectNeedsItsNameAndOwner)
{
    Dataset *proyecto = maestro();
    ASSERT_TRUE(proyecto->Edit());
    proyecto->FieldByName(QStringLiteral("pro_prj"))->setAsString(QStringLiteral("Forestal Sur"));
    bool posteado = false;
    EXPECT_FALSE(catchAbort([&] { posteado = proyecto->Post(); }));
    ASSERT_EQ(dialogos.boxes.size(), 1);
    EXPECT_TRUE(dialogos.boxes.first().texto.contains(QStringLiteral("\"Nombre Proyecto\"")))
        << dialogos.boxes.first().texto.toStdString();
    proyecto->FieldByName(QStringLiteral("nom_prj"))->setAsString(QStringLiteral("Proyecto Maule"));
    EXPECT_TRUE(catchAbort([&] { posteado = proyecto->Post(); }));
    EXPECT_TRUE(posteado);
}

TEST_F(Wiro, PickingFillsTheCurrentPropertyOnly)
{
    elegirEnFila(7);
    const QVariant primero = campo("id_pre")->Value();
    nuevoPredio();
    elegirEnFila(8);
    EXPECT_EQ(campo("cod_pre")->AsInteger(), 8); // the row keeps the register's code
    EXPECT_EQ(campo("nom_pre")->AsString(), QStringLiteral("Las Vertientes"));
    EXPECT_EQ(campo("fec")->AsDateTime().date(), QDate::currentDate());
    EXPECT_EQ(solicitud()->PredCodigo, 8);
    EXPECT_EQ(ppal()->PredNombre, QStringLiteral("Las Vertientes"));
    Dataset *pro = tabla("pro");
    ASSERT_EQ(pro->RecordCount(), 1);
    EXPECT_EQ(pro->FieldByName(QStringLiteral("pat"))->AsString(), QStringLiteral("Muñoz"));
    EXPECT_TRUE(pro->FieldByName(QStringLiteral("sexo"))->IsNull()); // persons without sex
    EXPECT_EQ(tabla("rep")->RecordCount(), 0);                      // representatives not filled
    EXPECT_EQ(filasTrabajo("wiro_pro", primero), 1);                // El Roble's owner untouched
    EXPECT_EQ(filasTrabajo("wiro_rep", primero), 0);

    // Back on the first row, its name and signatory are the form's again.
    predios()->First();
    EXPECT_EQ(campo("nom_pre")->AsString(), QStringLiteral("El Roble"));
    EXPECT_EQ(ppal()->PredNombre, QStringLiteral("El Roble"));
    EXPECT_EQ(tabla("pro")->FieldByName(QStringLiteral("pat"))->AsString(), QStringLiteral("Pérez"));
}

// Regression: the write-back took the form's property code, so a second property
// overwrote the first one in the register.
TEST_F(Wiro, SavingWritesTheCurrentRowUnderItsOwnCode)
{
    elegirEnFila(7);
    const QVariant primero = campo("id_pre")->Value();
    nuevoPredio();
    campo("nom_pre")->setAsString(QStringLiteral("Los Boldos"));
    campo("com")->setAsString(QStringLiteral("13120"));
    campo("sup")->setAsString(QStringLiteral("33,5"));
    Dataset *rol = tabla("rol");
    ASSERT_TRUE(rol->Append());
    rol->FieldByName(QStringLiteral("rol"))->setAsString(QStringLiteral("77-7"));
    rol->FieldByName(QStringLiteral("com"))->setAsString(QStringLiteral("13120"));
    ASSERT_TRUE(rol->Post());
    agregarPropietario(11111111, QStringLiteral("Boldo"));

    for (int vez = 0; vez < 2; ++vez) {
        SCOPED_TRACE(vez);
        ASSERT_TRUE(guardar()) << dialogos.textos().join(QLatin1Char('|')).toStdString();
        const int nuevo = uno(QStringLiteral("SELECT pred_codigo FROM predio WHERE pred_nombre = 'Los Boldos'")).toInt();
        EXPECT_GT(nuevo, 9);
        EXPECT_EQ(cuenta(QStringLiteral("predio"), QStringLiteral("pred_nombre = 'Los Boldos'")), 1);
        EXPECT_EQ(campo("cod_pre")->AsInteger(), nuevo);
        EXPECT_EQ(solicitud()->PredCodigo, nuevo);
        EXPECT_EQ(ppal()->PredCodigo, nuevo);
        EXPECT_EQ(uno(QStringLiteral("SELECT rol_numero FROM rol WHERE pred_codigo = ?"), {nuevo}).toString(), QStringLiteral("77-7"));
        EXPECT_EQ(cuenta(QStringLiteral("rol"), QStringLiteral("pred_codigo = ?"), {nuevo}), 1);
        EXPECT_EQ(cuenta(QStringLiteral("propietario"), QStringLiteral("pred_codigo = ?"), {nuevo}), 1);
        // El Roble as the register had it, and the first row's property rows as they were.
        EXPECT_EQ(uno(QStringLiteral("SELECT pred_nombre FROM predio WHERE pred_codigo = 7")).toString(), QStringLiteral("El Roble"));
        EXPECT_EQ(uno(QStringLiteral("SELECT rol_numero FROM rol WHERE pred_codigo = 7")).toString(), QStringLiteral("120-45"));
        EXPECT_EQ(cuenta(QStringLiteral("propietario"), QStringLiteral("pred_codigo = 7")), 1);
        EXPECT_EQ(filasTrabajo("wiro_rol", primero), 1);
        EXPECT_EQ(filasTrabajo("wiro_pro", primero), 1);
    }
}

// The Yes of the same-name question moves the document index to the new property.
TEST_F(Wiro, ReplacingAPropertyOfTheSameNameMovesTheDocumentIndex)
{
    nuevoPredio();
    campo("nom_pre")->setAsString(QStringLiteral("El Roble"));
    dialogos.responder({ID::YES});
    ASSERT_TRUE(guardar());
    const int codigo = campo("cod_pre")->AsInteger();
    EXPECT_GT(codigo, 9);
    EXPECT_EQ(cuenta(QStringLiteral("predio"), QStringLiteral("pred_codigo = 7")), 0);
    EXPECT_EQ(uno(QStringLiteral("SELECT pred_codigo FROM formPredio WHERE foco_archivo = 'viejo.fkel'")).toInt(), codigo);
}

// Three properties, saved, reopened and exported: one FORMULARIO from the current
// property, its signatory once, a PREDIO per property with its own rows.
TEST_F(Wiro, ExchangeXmlOfThreePropertiesMatchesTheGoldenText)
{
    llenar();
    predios()->First();
    ASSERT_TRUE(guardar()) << dialogos.textos().join(QLatin1Char('|')).toStdString();

    reabrirVentanas();
    for (auto &f : formularios)
        ASSERT_TRUE(f->Cargar(archivo));
    ASSERT_EQ(predios()->RecordCount(), 3);
    predios()->First();
    EXPECT_EQ(solicitud()->FirmanteNombre, QStringLiteral("Pérez Soto Ana"));
    const int fila = predios()->RecNo();
    const DatasetState estado = predios()->State();
    const QByteArray xml = solicitud()->PrepararXML();
    EXPECT_TRUE(ComoElEsperado(xml, QStringLiteral("wiro"))) << "written to wiro.obtenido.xml beside the test";
    EXPECT_EQ(predios()->RecNo(), fila);
    EXPECT_EQ(predios()->State(), estado);
    EXPECT_EQ(campo("nom_pre")->AsString(), QStringLiteral("El Roble"));
    EXPECT_EQ(solicitud()->FirmanteRut, 12345678);
    EXPECT_EQ(solicitud()->PrepararXML(), xml); // the same bytes again

    // Another signatory on the current property: the next FIRMA names them.
    predios()->Next();
    EXPECT_EQ(solicitud()->FirmanteRut, 7654321);
    EXPECT_TRUE(solicitud()->PrepararXML().contains("<FIRMA.RUT>7654321</FIRMA.RUT>"));
}

TEST_F(Wiro, TheSecondPropertyPrintsWithItsSignature)
{
    elegirEnFila(7);
    nuevoPredio();
    elegirEnFila(8);
    campo("ciu")->setAsString(QStringLiteral("Talca"));
    campo("fir")->setAsInteger(7654321);
    const QString pdf = dir.filePath(QStringLiteral("wiro.pdf"));
    QString error;
    ASSERT_TRUE(ImprimirAPdf(solicitud(), pdf, &error)) << error.toStdString();
    PaginasAPng(pdf, QStringLiteral("WIRO"));
    if (!HayPdftotext())
        GTEST_SKIP() << "pdftotext no está instalado";
    const QString texto = PdfATexto(pdf);
    EXPECT_EQ(FaltanEnOrden(texto, {"Form. WIRO", "Nº:", "(Uso Okran)", "SOLICITUD RELATIVA AL D.L. Nº 701, DE 1974",
                                    "Solicitud de:", "Documento de prueba", "Información del (los) Propietario (s):", "Muñoz",
                                    "Nombre del Predio:", "Las Vertientes", "Roles de Avalúo Nº:", "300-1",
                                    "Declaro bajo juramento", "Fecha:", "Firma del Propietario o Representante Legal",
                                    "Ciudad:", "Talca", "Nombre:", "Muñoz Lagos Pedro", "Nota:"}),
              QStringList())
        << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("El Roble")));
    EXPECT_FALSE(texto.contains(QStringLiteral("(v.2.5)")));
}

} // namespace
