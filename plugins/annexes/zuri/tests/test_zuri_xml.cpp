// The ZURI part of the exchange file: a filled accreditation with its FERUN request against
// its golden text, the same text and seal each time and whatever order the study tables
// hold their rows in.
#include "zurilleno.h"

#include "dbedit.h"
#include "qstringprinter.h"
#include "textoesperado.h"
#include "xml/txml.h"

#include <QItemSelectionModel>
#include <QTableView>

using ZuriXml = ZuriLleno;

TEST_F(ZuriXml, ConFerunEscribeElTextoEsperadoYElMismoSelloCadaVez)
{
    const QByteArray xml = form->PrepararXML();
    EXPECT_TRUE(ComoElEsperado(xml, QStringLiteral("zuri_ferun"))) << "obtenido en build/tests/zuri_ferun.obtenido.xml";
    const QString hash = form->XML->Hash();
    EXPECT_EQ(form->PrepararXML(), xml);
    EXPECT_EQ(form->XML->Hash(), hash);
    EXPECT_TRUE(dialogos.textos().isEmpty()) << mensajesTexto();

    const QString texto = QString::fromLatin1(xml);
    QStringList tipos;
    for (const QString &a : texto.split(QStringLiteral("<ACTIVIDAD.TIPO_ACTIVIDAD>")).mid(1))
        tipos << a.left(2) + (a.left(a.indexOf(QStringLiteral("</ACTIVIDAD>"))).contains(QStringLiteral("<OBRA>")) ? "+OBRA" : "");
    EXPECT_EQ(tipos, (QStringList{QStringLiteral("10+OBRA"), QStringLiteral("10+OBRA"), QStringLiteral("20+OBRA"),
                                  QStringLiteral("30"), QStringLiteral("30")}));
    EXPECT_EQ(texto.count(QStringLiteral("<RODAL.TIPO_EROSION>")), 1);
    EXPECT_TRUE(texto.contains(QStringLiteral("<RESOLUCION.FECHA_CALIFICACION>05/03/2004</")));
    EXPECT_TRUE(texto.contains(QStringLiteral("<PREDIO.PRED_CODIGO>-1</")));
    EXPECT_TRUE(texto.contains(QStringLiteral("<PREDIO.ESTUDIO_PRENDIMIENTO_FECHA>18-05-2026</")));
    const QStringList estudios = texto.split(QStringLiteral("<ESTUDIO_PRENDIMIENTO>")).mid(1);
    ASSERT_EQ(estudios.size(), 2);
    EXPECT_TRUE(estudios.at(0).contains(QStringLiteral("<ESTUDIO_PRENDIMIENTO.T_STUDENT>95</")));
    EXPECT_TRUE(estudios.at(1).contains(QStringLiteral("<ESTUDIO_PRENDIMIENTO.T_STUDENT>90</")));
    EXPECT_EQ(estudios.at(1).count(QStringLiteral("<PARCELA>")), 3);
}

// The study tables by stand number, not by position: their rows written again in reverse
// give the same text; a code outside the map writes no T_STUDENT.
TEST_F(ZuriXml, LasTablasDelEstudioEnOtroOrdenDanElMismoTexto)
{
    const QByteArray antes = form->PrepararXML();
    for (const char *t : {"zuri_tam_num_parc", "zuri_res_cal_est", "zuri_res_plan"}) {
        const QString tabla = QLatin1String(t);
        const QString id = tabla == QLatin1String("zuri_tam_num_parc") ? QStringLiteral("Id_par") : QStringLiteral("Id");
        ASSERT_TRUE(form->ConexionBD->execScript(
            QStringLiteral("CREATE TEMP TABLE copia AS SELECT * FROM %1; DELETE FROM %1;"
                           "UPDATE copia SET %2 = 100 - %2; INSERT INTO %1 SELECT * FROM copia; DROP TABLE copia;")
                .arg(tabla, id)))
            << form->ConexionBD->lastError().text().toStdString();
    }
    ASSERT_TRUE(form->ConexionBD->execScript(QStringLiteral("UPDATE zuri_ant_muest SET Id_par = 100 - Id_par;")));
    releer(form);
    EXPECT_EQ(QString::fromLatin1(form->PrepararXML()), QString::fromLatin1(antes));

    ASSERT_TRUE(form->ConexionBD->execScript(QStringLiteral("UPDATE zuri_res_cal_est SET t_stud = 200 WHERE num = '2';")));
    releer(form);
    EXPECT_EQ(QString::fromLatin1(form->PrepararXML()).count(QStringLiteral("<ESTUDIO_PRENDIMIENTO.T_STUDENT>")), 1);
}

// The head takes the request's date and city as fields: the date dd/mm/yyyy, whatever
// time of day the request holds, and the city upper-cased, as LUGAR of the request.
TEST_F(ZuriXml, LaFechaYLaCiudadDeLaSolicitudSeEscribenComoCampos)
{
    ASSERT_TRUE(ferun->ConexionBD->execScript(QStringLiteral("UPDATE ferun SET fec='2026-10-02 14:30:00', ciu='Mulchén';")));
    releer(ferun);
    const QString texto = QString::fromLatin1(form->PrepararXML());
    EXPECT_TRUE(texto.contains(QStringLiteral("<FORMULARIO.FECHA>02/10/2026</FORMULARIO.FECHA>"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("<FIRMA.CIUDAD>MULCHÉN</FIRMA.CIUDAD>"))) << texto.toStdString();
}

// While the export visits the stands and their sampling rows, the grids and the edit of the
// selected stand stay on the rows the consultant left them on (they followed every row the
// export visited); afterwards they show those rows, and the text is the golden one.
TEST_F(ZuriXml, LasGrillasYLosControlesNoSiguenAlCursorDeLaExportacion)
{
    Dataset *rodales = tabla(QStringLiteral("sec_for"));
    Dataset *parcelas = tabla(QStringLiteral("tam_num_par"));
    DBGrid *grillaRodales = grilla(QStringLiteral("sec_for"));
    DBGrid *grillaParcelas = grilla(QStringLiteral("tam_num_par"));
    DBGrid *grillaMuestras = grilla(QStringLiteral("ant_muest"));
    auto *rodalSeleccionado = form->findChild<DBEdit *>(QStringLiteral("edtRodalSeleccionado"));
    ASSERT_TRUE(rodales && parcelas && grillaRodales && grillaParcelas && grillaMuestras && rodalSeleccionado);
    rodales->setRecNo(2);
    parcelas->setRecNo(2);
    ASSERT_EQ(rodalSeleccionado->text(), QStringLiteral("2"));
    ASSERT_EQ(grillaMuestras->view()->model()->rowCount(), 3);

    QList<int> filasVistas;
    QStringList textosVistos;
    QObject escucha; // the connections end with the test, before the lists
    for (DBGrid *g : {grillaRodales, grillaParcelas})
        QObject::connect(g->view()->selectionModel(), &QItemSelectionModel::currentRowChanged, &escucha,
                         [&filasVistas](const QModelIndex &actual) {
                             if (actual.isValid())
                                 filasVistas << actual.row();
                         });
    QObject::connect(rodalSeleccionado, &QLineEdit::textChanged, &escucha, [&textosVistos](const QString &t) { textosVistos << t; });

    const QByteArray xml = form->PrepararXML();

    EXPECT_TRUE(ComoElEsperado(xml, QStringLiteral("zuri_ferun_cursores"), QStringLiteral("zuri_ferun")))
        << "obtenido en build/tests/zuri_ferun_cursores.obtenido.xml";
    for (int fila : std::as_const(filasVistas))
        EXPECT_EQ(fila, 1) << "una grilla mostró otra fila";
    for (const QString &t : std::as_const(textosVistos))
        EXPECT_EQ(t, QStringLiteral("2")) << "el rodal seleccionado lo mostró";
    EXPECT_FALSE(form->ConexionBD->inTransaction());
    EXPECT_EQ(rodales->RecNo(), 2);
    EXPECT_EQ(parcelas->RecNo(), 2);
    EXPECT_EQ(grillaRodales->view()->currentIndex().row(), 1);
    EXPECT_EQ(grillaParcelas->view()->currentIndex().row(), 1);
    EXPECT_EQ(rodalSeleccionado->text(), QStringLiteral("2"));
    EXPECT_EQ(grillaMuestras->view()->model()->rowCount(), 3);

    // The controls follow the consultant again.
    parcelas->setRecNo(1);
    EXPECT_EQ(rodalSeleccionado->text(), QStringLiteral("1"));
    EXPECT_EQ(grillaParcelas->view()->currentIndex().row(), 0);
    EXPECT_EQ(grillaMuestras->view()->model()->rowCount(), 2);
}
