// The free-transit guide FENRA in a document with a principal form: the destination
// property beside the origin (pick, write-back, codes across save, reopen and import),
// the products' volumes, the transport kind and the driver's checks.
#include "documentofenra.h"

#include "dbedit.h"
#include "dbgrid.h"

#include <QApplication>
#include <QFocusEvent>
#include <QTableView>
#include <QTabWidget>
#include <QTest>

// Picking register property 7 as the destination must fill only the suffix-2 fields and tables.
// The origin typed before keeps its name and route, and stays unsaved: -1 in cod_pre and 0 in
// PredCodigo.
TEST_F(Fenra, PickingTheDestinationFillsOnlyTheSuffixTwoTables)
{
    escribirPredioNuevo(QStringLiteral("Origen"));
    // The origin's route is set before the pick, so the later checks prove that via2 was filled
    // without overwriting via.
    campo("via")->setAsString(QStringLiteral("Ruta 5"));
    elegirDestino(7);
    // The pick raises exactly one message box, the notice that begins "La inclusión de datos de un
    // predio", and no question.
    ASSERT_EQ(dialogos.boxes.size(), 1);
    EXPECT_TRUE(dialogos.boxes.first().texto.startsWith(QStringLiteral("La inclusión de datos de un predio")));
    // The code 7 is checked twice, in the record's cod_pre2 and in the destination section,
    // because the form keeps both.
    EXPECT_EQ(campo("cod_pre2")->AsInteger(), 7);
    EXPECT_EQ(destino()->codigoPredio(), 7);
    EXPECT_EQ(campo("nom_pre2")->AsString(), QStringLiteral("El Roble"));
    EXPECT_EQ(campo("via2")->AsString(), QStringLiteral("Camino a Peñalolén km 3"));
    EXPECT_EQ(campo("prv2")->AsString(), QStringLiteral("131"));
    EXPECT_EQ(campo("reg2")->AsString(), QStringLiteral("13"));
    EXPECT_EQ(tabla2("coo")->RecordCount(), 1);
    ASSERT_EQ(tabla2("pro")->RecordCount(), 1);
    // Owner sex 2 and surname Rojas are the register's values for property 7, copied into the
    // destination's owner and representative tables.
    EXPECT_EQ(tabla2("pro")->FieldByName(QStringLiteral("sexo"))->AsInteger(), 2);
    ASSERT_EQ(tabla2("rep")->RecordCount(), 1);
    EXPECT_EQ(tabla2("rep")->FieldByName(QStringLiteral("pat"))->AsString(), QStringLiteral("Rojas"));
    // The origin stays as typed.
    EXPECT_EQ(campo("nom_pre")->AsString(), QStringLiteral("Origen"));
    EXPECT_EQ(campo("via")->AsString(), QStringLiteral("Ruta 5"));
    EXPECT_EQ(campo("cod_pre")->AsInteger(), -1);
    EXPECT_EQ(solicitud()->PredCodigo, 0);
    EXPECT_EQ(ppal()->PredCodigo, 0);
    // Of the origin's tables only pro is checked apart: it holds one row even for a new origin,
    // while coo, rep, con and cer stay empty after the pick.
    for (const char *parte : {"coo", "rep", "con", "cer"})
        EXPECT_EQ(tabla(parte)->RecordCount(), 0) << parte;
    EXPECT_EQ(tabla("pro")->RecordCount(), 1);

    // What the consultant sees, for people to look at.
    auto *paginas = solicitud()->Paginas;
    solicitud()->resize(900, 1000);
    solicitud()->show();
    // Nothing is asserted here: pages from index 1 on are saved as FENRA_1.png, FENRA_2.png, …
    // next to the binaries, for a person to compare. Page 0 is skipped.
    for (int i = 1; i < paginas->count(); ++i) {
        paginas->setCurrentIndex(i);
        solicitud()->grab().save(QStringLiteral(BRENVIK_BIN_DIR "/../screenshots/FENRA_%1.png").arg(i));
    }

    // No, or the register closed without a choice, keeps the destination.
    elegirDestino(0, ID::NO);
    elegirDestino(0);
    EXPECT_EQ(destino()->codigoPredio(), 7);
    EXPECT_EQ(campo("nom_pre2")->AsString(), QStringLiteral("El Roble"));
}

// After one save, the origin gets a fresh code above 7 and the destination stays at 7. Each keeps
// its own coordinates and owner.
TEST_F(Fenra, SavingWritesBothPropertiesUnderTheirOwnCodes)
{
    escribirPredioNuevo(QStringLiteral("Origen"));
    // The origin gets a coordinate named "Aserradero". The checks at 89–90 use it to prove that
    // the destination's "Portón" was not copied under the origin's code.
    Dataset *coo = tabla("coo");
    ASSERT_TRUE(coo->Append());
    coo->FieldByName(QStringLiteral("pun"))->setAsString(QStringLiteral("Aserradero"));
    ASSERT_TRUE(coo->Post());
    elegirDestino(7);
    // The destination's owner sex and representatives stay in the file only.
    Dataset *pro2 = tabla2("pro");
    ASSERT_TRUE(pro2->Edit());
    pro2->FieldByName(QStringLiteral("sexo"))->setAsInteger(1);
    ASSERT_TRUE(pro2->Post());
    Dataset *rep2 = tabla2("rep");
    ASSERT_TRUE(rep2->Edit());
    rep2->FieldByName(QStringLiteral("nom"))->setAsString(QStringLiteral("Cambiado"));
    ASSERT_TRUE(rep2->Post());
    campo("sup2")->setAsString(QStringLiteral("99"));
    dialogos.boxes.clear();

    ASSERT_TRUE(guardar()) << dialogos.textos().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(dialogos.boxes.isEmpty()) << dialogos.textos().join(QLatin1Char('|')).toStdString();
    const int origen = codigoDe(QStringLiteral("Origen"));
    // The register already holds property 7, so the origin's new code must be greater.
    EXPECT_GT(origen, 7);
    EXPECT_EQ(solicitud()->PredCodigo, origen);
    EXPECT_EQ(campo("cod_pre")->AsInteger(), origen);
    EXPECT_EQ(campo("cod_pre2")->AsInteger(), 7);
    EXPECT_EQ(uno(QStringLiteral("SELECT pred_superficie FROM predio WHERE pred_codigo = 7")).toDouble(), 99.0);
    // Exactly one "Portón" coordinate under 7. The origin has exactly one coordinate, and none of
    // them is "Portón".
    EXPECT_EQ(cuenta(QStringLiteral("coordenada"), QStringLiteral("pred_codigo = 7 AND coor_punto_referencia = 'Portón'")), 1);
    EXPECT_EQ(cuenta(QStringLiteral("coordenada"), QStringLiteral("pred_codigo = ?"), {origen}), 1);
    EXPECT_EQ(cuenta(QStringLiteral("coordenada"), QStringLiteral("pred_codigo = ? AND coor_punto_referencia = 'Portón'"), {origen}), 0);
    EXPECT_EQ(cuenta(QStringLiteral("propietario"), QStringLiteral("pred_codigo = 7")), 1);
    EXPECT_EQ(cuenta(QStringLiteral("propietario"), QStringLiteral("pred_codigo = ?"), {origen}), 1);
    EXPECT_EQ(uno(QStringLiteral("SELECT pers_sexo FROM persona WHERE pers_rut = 12345678")).toInt(), 2);
    EXPECT_EQ(uno(QStringLiteral("SELECT pers_nombre FROM persona WHERE pers_rut = 9876543")).toString(), QStringLiteral("Luis"));
}

// Cancel on the destination's name question skips the destination but still saves the origin.
TEST_F(Fenra, CancelInTheDestinationsNameQuestionSkipsOnlyTheDestination)
{
    escribirPredioNuevo(QStringLiteral("Origen"));
    // The lower-case "el roble" still raises the question about the register's "El Roble".
    escribirDestinoNuevo(QStringLiteral("el roble"));
    dialogos.responder({ID::CANCEL});
    ASSERT_TRUE(guardar());
    ASSERT_EQ(dialogos.boxes.size(), 1);
    EXPECT_TRUE(dialogos.boxes.first().texto.startsWith(QStringLiteral("Ya existe un predio con el mismo nombre")));
    EXPECT_GT(codigoDe(QStringLiteral("Origen")), 7);
    // There are two rows: El Roble (7) and the new origin. The destination was not written, so its
    // code stays 0 in the section and -1 in cod_pre2.
    EXPECT_EQ(cuenta(QStringLiteral("predio")), 2); // El Roble and the origin
    EXPECT_EQ(destino()->codigoPredio(), 0);
    EXPECT_EQ(campo("cod_pre2")->AsInteger(), -1);
}

// Yes replaces the register's property by the destination and the documents that named
// it follow, as for the origin.
TEST_F(Fenra, YesInTheDestinationsNameQuestionReplacesThePropertyAndItsIndex)
{
    escribirDestinoNuevo(QStringLiteral("EL ROBLE"));
    // Answers are consumed in order. OK acknowledges the box about the origin having no name, and
    // Yes accepts replacing the register's EL ROBLE.
    dialogos.responder({ID::OK, ID::YES}); // the origin has no name
    ASSERT_TRUE(guardar());
    const int nuevo = destino()->codigoPredio();
    EXPECT_GT(nuevo, 7);
    EXPECT_EQ(campo("cod_pre2")->AsInteger(), nuevo);
    // Replacing removes row 7, and the destination is written under a new code above 7.
    EXPECT_EQ(cuenta(QStringLiteral("predio"), QStringLiteral("pred_codigo = 7")), 0);
    // The index row for the file viejo.fkel, which named the replaced property, now carries the
    // new code.
    EXPECT_EQ(uno(QStringLiteral("SELECT pred_codigo FROM formPredio WHERE foco_archivo = 'viejo.fkel'")).toInt(), nuevo);
    // The origin was never written, so PredCodigo stays 0.
    EXPECT_EQ(solicitud()->PredCodigo, 0);
}

// Regression: the destination's question offered the origin the same save had just
// written, and Yes merged the two properties into one.
TEST_F(Fenra, AnOriginAndADestinationNewWithOneNameBecomeTwoProperties)
{
    escribirPredioNuevo(QStringLiteral("Las Lomas"));
    escribirDestinoNuevo(QStringLiteral("Las Lomas"));
    dialogos.porDefecto = ID::YES;
    ASSERT_TRUE(guardar());
    EXPECT_TRUE(dialogos.boxes.isEmpty()) << dialogos.textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(cuenta(QStringLiteral("predio"), QStringLiteral("pred_nombre = 'Las Lomas'")), 2);
    EXPECT_NE(solicitud()->PredCodigo, destino()->codigoPredio());
    // Each of the two "Las Lomas" properties has its own code and exactly one rol row.
    EXPECT_EQ(cuenta(QStringLiteral("rol"), QStringLiteral("pred_codigo = ?"), {destino()->codigoPredio()}), 1);
    EXPECT_EQ(cuenta(QStringLiteral("rol"), QStringLiteral("pred_codigo = ?"), {solicitud()->PredCodigo}), 1);
}

// The destination's code belongs to the window: a reopened document updates its
// destination, an imported one registers it anew, a second document starts without one.
TEST_F(Fenra, TheDestinationsCodeFollowsTheDocument)
{
    escribirPredioNuevo(QStringLiteral("Origen"));
    escribirDestinoNuevo(QStringLiteral("Destino"));
    ASSERT_TRUE(guardar());
    const int codigo = codigoDe(QStringLiteral("Destino"));
    ASSERT_GT(codigo, 7);
    ASSERT_EQ(destino()->codigoPredio(), codigo);

    // Reopened as the same document (false), the window keeps the destination's code from the
    // file.
    reabrir(false);
    EXPECT_EQ(destino()->codigoPredio(), codigo);
    // Saving after the reopen updates that same row: still one "Destino", now with surface 12.
    campo("sup2")->setAsString(QStringLiteral("12"));
    ASSERT_TRUE(guardar());
    EXPECT_TRUE(dialogos.boxes.isEmpty()) << dialogos.textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(cuenta(QStringLiteral("predio"), QStringLiteral("pred_nombre = 'Destino'")), 1);
    EXPECT_EQ(uno(QStringLiteral("SELECT pred_superficie FROM predio WHERE pred_codigo = ?"), {codigo}).toDouble(), 12.0);

    // Reopened as imported (true), the destination has no code, so the next save treats it as new.
    reabrir(true);
    EXPECT_EQ(destino()->codigoPredio(), 0);
    // Both questions are answered No, so nothing is replaced. A second "Destino" is written under
    // a code greater than the first.
    dialogos.responder({ID::NO, ID::NO});
    ASSERT_TRUE(guardar());
    EXPECT_EQ(dialogos.boxes.size(), 2) << dialogos.textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(cuenta(QStringLiteral("predio"), QStringLiteral("pred_nombre = 'Destino'")), 2);
    EXPECT_GT(destino()->codigoPredio(), codigo);

    // A new document of the same run.
    elegirDestino(7);
    ASSERT_EQ(destino()->codigoPredio(), 7);
    // The windows are reopened as for a new document. The queued events are processed first, so
    // that the check sees the state after they ran: code 0 and cod_pre2 -1.
    reabrirVentanas();
    QCoreApplication::processEvents();
    EXPECT_EQ(destino()->codigoPredio(), 0);
    EXPECT_EQ(campo("cod_pre2")->AsInteger(), -1);
}

TEST_F(Fenra, AnotherKindOfTransportNeedsItsDescription)
{
    // "Otro:" starts disabled, because no kind of transport is set yet.
    auto *otro = solicitud()->findChild<DBEdit *>(QStringLiteral("dbe_tran_otro"));
    ASSERT_NE(otro, nullptr);
    EXPECT_FALSE(otro->isEnabled());
    // Kinds 4, 1 and 4 in turn: the editor follows kTransporteOtro both ways, not just once.
    for (const auto &[tipo, habilitado] : {std::pair{4, true}, std::pair{1, false}, std::pair{4, true}}) {
        campo("trans_tipo")->setAsInteger(tipo);
        EXPECT_EQ(otro->isEnabled(), habilitado) << tipo;
    }
    // A focus-out sent directly runs the leave check without moving focus. With kind 4 and no
    // description, it raises one box naming "Otro Tipo de Transporte".
    QFocusEvent salida(QEvent::FocusOut);
    QCoreApplication::sendEvent(otro, &salida);
    ASSERT_EQ(dialogos.boxes.size(), 1) << dialogos.textos().join(QLatin1Char(0x7c)).toStdString();
    EXPECT_TRUE(dialogos.boxes.first().texto.contains(QStringLiteral("Otro Tipo de Transporte")))
        << dialogos.boxes.first().texto.toStdString();
    // With a description, and then with kind 1 and no description, leaving raises nothing, so the
    // count stays at 1.
    campo("trans_tipo_otro")->setAsString(QStringLiteral("Carreta"));
    QCoreApplication::sendEvent(otro, &salida);
    campo("trans_tipo")->setAsInteger(1);
    campo("trans_tipo_otro")->setAsString(QString());
    QCoreApplication::sendEvent(otro, &salida);
    EXPECT_EQ(dialogos.boxes.size(), 1) << dialogos.textos().join(QLatin1Char('|')).toStdString();
}

// Regression: the driver's R.U.T. took any number of digits, and the exchange file carried them.
TEST_F(Fenra, TheDriversRutTakesElevenDigitsAtMost)
{
    auto *rut = solicitud()->findChild<DBEdit *>(QStringLiteral("dbe_cond_rut"));
    ASSERT_NE(rut, nullptr);
    // Seven and eleven digits are kept as typed. A twelfth digit is dropped, so 123456789012 is
    // stored as 12345678901.
    for (const auto &[tecleado, guardado] : {std::pair{"7654321", "7654321"}, std::pair{"12345678901", "12345678901"},
                                             std::pair{"123456789012", "12345678901"}}) {
        SCOPED_TRACE(tecleado);
        // The editor is cleared for each case, so each typed string starts from empty rather than
        // appending to the last one.
        rut->clear();
        QTest::keyClicks(rut, QLatin1String(tecleado));
        ASSERT_TRUE(rut->commit());
        EXPECT_EQ(campo("cond_rut")->AsString(), QLatin1String(guardado));
    }
}

TEST_F(Fenra, TheMainRecordNeedsTheDriverAfterTheOrigin)
{
    // Property, city, date and signer are filled first, so that the only refusals left are the
    // driver's.
    elegir(7);
    campo("ciu")->setAsString(QStringLiteral("Puerto Montt"));
    campo("fec")->setAsString(QStringLiteral("10-12-2026"));
    campo("fir")->setAsInteger(12345678);
    Dataset *ppalFenra = solicitud()->DatasetPpal;
    struct Paso
    {
        const char *campo;
        const char *valor;
        const char *mensaje;
    };
    // Each Post is refused with one box naming the next missing driver field, which is then
    // filled. The order is name, paternal surname, maternal surname, R.U.T., check digit.
    for (const Paso &p : {Paso{"cond_nom", "Juan", "Nombres del Conductor"}, Paso{"cond_pat", "Vera", "Apellido Paterno del Conductor"},
                          Paso{"cond_mat", "Ruiz", "Apellido Materno del Conductor"}, Paso{"cond_rut", "7654321", "R.U.T. del Conductor"},
                          Paso{"cond_dv", "6", "Dígito Verificador del Conductor"}}) {
        dialogos.boxes.clear();
        bool posteado = false;
        // The refusal may abort, so Post runs inside catchAbort. posteado then stays false.
        catchAbort([&] { posteado = ppalFenra->Post(); });
        EXPECT_FALSE(posteado) << p.campo;
        ASSERT_EQ(dialogos.boxes.size(), 1) << p.campo;
        EXPECT_TRUE(dialogos.boxes.first().texto.contains(QString::fromUtf8(p.mensaje))) << dialogos.boxes.first().texto.toStdString();
        campo(p.campo)->setAsString(QString::fromUtf8(p.valor));
    }
    dialogos.boxes.clear();
    bool posteado = false;
    catchAbort([&] { posteado = ppalFenra->Post(); });
    // With all five driver fields filled, the same Post goes through.
    EXPECT_TRUE(posteado) << dialogos.textos().join(QLatin1Char('|')).toStdString();
}

class FenraProductos : public Fenra, public ::testing::WithParamInterface<CasoProducto>
{
};

TEST_P(FenraProductos, TheVolumeFollowsTheUnitsFactorForTheProduct)
{
    // Each CasoProducto runs on the prod_trans table: product, unit, quantity, expected volume and
    // expected message.
    probarProducto(tablaFenra("prod_trans"), GetParam());
}

// Products 5 (Postes) and 1 (Trozos); unit 11 is the cubic metre, unit 5 has a factor for
// Postes (0,05) and for product 18, the others' (0,01), none for Trozos.
INSTANTIATE_TEST_SUITE_P(
    Casos, FenraProductos,
    ::testing::Values(CasoProducto{"MetroCubico", 5, 11, "2,5", "2,5", ""},
                      CasoProducto{"PostesPorFactor", 5, 5, "2,5", "0,12", ""},
                      CasoProducto{"SinFactor", 1, 5, "2,5", "", "La unidad de medida no corresponde al producto escogido"},
                      CasoProducto{"SinCantidad", 5, 5, "", "", "Cantidad"},
                      CasoProducto{"OtroEnMetroCubico", -3, 11, "3", "3", ""},
                      CasoProducto{"OtroEnOtraUnidad", -3, 5, "3", "0,03", "La unidad de medida no corresponde al producto escogido"}),
    [](const auto &info) { return std::string(info.param.nombre); });

TEST_F(Fenra, AChangedProductOrUnitRecomputesTheVolume)
{
    // The product rows are reached by the dataset's object name, not through the grid.
    Dataset *productos = solicitud()->findChild<Dataset *>(QStringLiteral("adtFENRA_prod_trans"));
    ASSERT_NE(productos, nullptr);
    ASSERT_TRUE(productos->Append());
    productos->FieldByName(QStringLiteral("origen"))->setAsString(QStringLiteral("Cancha 1"));
    productos->FieldByName(QStringLiteral("nro_piezas"))->setAsInteger(10);
    productos->FieldByName(QStringLiteral("cant"))->setAsString(QStringLiteral("2,5"));
    productos->FieldByName(QStringLiteral("unme_codigo"))->setAsInteger(5);
    Field *volumen = productos->FieldByName(QStringLiteral("volumen"));
    // Without a product there is no factor, so the volume stays empty.
    EXPECT_TRUE(volumen->AsString().isEmpty()); // no product yet
    productos->FieldByName(QStringLiteral("tipo_prod"))->setAsInteger(5);
    // Product 5 in unit 5 uses factor 0,05: 2,5 × 0,05 = 0,125, shown as 0,12.
    EXPECT_EQ(volumen->AsString(), QStringLiteral("0,12"));
    productos->FieldByName(QStringLiteral("tipo_prod"))->setAsInteger(7); // Vigas: 0,12
    // Switching to product 7 uses its factor 0,12: 2,5 × 0,12 = 0,3.
    EXPECT_EQ(volumen->AsString(), QStringLiteral("0,3"));
    productos->FieldByName(QStringLiteral("unme_codigo"))->setAsInteger(11);
    // In unit 11, the cubic metre, the volume equals the quantity, 2,5.
    EXPECT_EQ(volumen->AsString(), QStringLiteral("2,5"));
    ASSERT_TRUE(productos->Post());

    // The transport page with its rows, for people to look at.
    campo("trans_tipo")->setAsInteger(4);
    campo("trans_tipo_otro")->setAsString(QStringLiteral("Carreta"));
    solicitud()->resize(900, 1000);
    solicitud()->show();
    solicitud()->Paginas->setCurrentIndex(3);
    solicitud()->grab().save(QStringLiteral(BRENVIK_BIN_DIR "/../screenshots/FENRA_productos.png"));
}

struct CasoPrimeraFila
{
    const char *nombre;
    const char *grilla;
    // The column clicked, or null to enter the grid by Tab instead.
    const char *clic;     // the column clicked under the titles; null: the grid entered by Tab
    const char *tecleado;
    const char *campo;    // where the typed text goes
    // This column is selected before the click. It is the column that typing wrongly went into, so
    // it must stay empty.
    const char *ultima;   // the column current before, which must stay empty
};

class FirstRowColumn : public Fenra, public ::testing::WithParamInterface<CasoPrimeraFila>
{
};

// Regression: typing into an empty grid went into the column used last (a date, a unit list
// that dropped the keys), not into the one clicked.
TEST_P(FirstRowColumn, TypingIntoAnEmptyGridStartsInTheColumnClickedOrTheFirstEditable)
{
    const CasoPrimeraFila &caso = GetParam();
    // The area is shown and made active, so that mouse clicks and key clicks reach a window that
    // can hold focus.
    area->resize(1280, 1000);
    area->show();
    QApplication::setActiveWindow(area);
    solicitud()->showMaximized();
    // Page 3 holds both grids, dbgFENRA_sii and dbgFENRA_prod_trans.
    solicitud()->CambiarHoja(3);
    auto *grilla = solicitud()->findChild<DBGrid *>(QLatin1String(caso.grilla));
    ASSERT_NE(grilla, nullptr);
    Dataset *ds = grilla->DataSet();
    // The grid must be empty, because the case is typing into its first row.
    ASSERT_TRUE(ds->IsEmpty());
    grilla->setSelectedIndex(grilla->indexOf(grilla->ColumnByFieldName(QLatin1String(caso.ultima))));
    QTableView *vista = grilla->view();
    if (caso.clic) {
        const int columna = grilla->indexOf(grilla->ColumnByFieldName(QLatin1String(caso.clic)));
        // The click lands mid-column, 10 pixels into the viewport, just under the titles where the
        // first row would be.
        const QPoint debajo(vista->columnViewportPosition(columna) + vista->columnWidth(columna) / 2, 10);
        QTest::mouseClick(vista->viewport(), Qt::LeftButton, Qt::NoModifier, debajo);
    } else {
        vista->setFocus(Qt::TabFocusReason);
    }
    ASSERT_TRUE(vista->hasFocus());
    for (QChar c : QString::fromUtf8(caso.tecleado))
        QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
    ASSERT_TRUE(grilla->commitEditor());
    // The typed text is expected back in upper case, so "Cancha" is stored as "CANCHA".
    EXPECT_EQ(ds->FieldByName(QLatin1String(caso.campo))->AsString(), QString::fromUtf8(caso.tecleado).toUpper());
    EXPECT_TRUE(ds->FieldByName(QLatin1String(caso.ultima))->IsNull());
    // The appended row is discarded after the checks.
    ds->Cancel();
}

// Clicking the read-only volumen column falls back, like Tab, to the first editable column,
// origen.
INSTANTIATE_TEST_SUITE_P(
    Casos, FirstRowColumn,
    ::testing::Values(CasoPrimeraFila{"DocumentoBajoSuTitulo", "dbgFENRA_sii", "nro_doc", "4711", "nro_doc", "fecha"},
                      CasoPrimeraFila{"CantidadBajoSuTitulo", "dbgFENRA_prod_trans", "cant", "25", "cant", "unme_codigo"},
                      CasoPrimeraFila{"SinClicLaPrimeraEditable", "dbgFENRA_prod_trans", nullptr, "Cancha", "origen", "unme_codigo"},
                      CasoPrimeraFila{"ClicEnColumnaDeSoloLectura", "dbgFENRA_prod_trans", "volumen", "Cancha", "origen", "unme_codigo"}),
    [](const auto &info) { return std::string(info.param.nombre); });
