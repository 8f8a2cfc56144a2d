#pragma once
// The request WIRO in a document with a principal form, for its tests: two more register
// properties, the navigator that adds and deletes the project's properties, the owners of
// the current one, and a project of three properties filled whole.
#include "documentosolicitud.h"

#include "dbnavigator.h"
#include "pitido.h"

#include <QLineEdit>
#include <QToolButton>

namespace {

// Two more register properties beside "El Roble" (7), each whole enough to pass the
// property check: "Las Vertientes" (8) with an owner, a roll and an inscription, "Santa
// Rosa" (9) with an owner, a roll and a certificate.
const char *const kMasPredios = R"(
INSERT INTO predio (pred_codigo, pred_nombre, pred_superficie, pred_superficie_sii, pred_superficie_et, pred_ubicacion, pred_comuna)
  VALUES (8, 'Las Vertientes', 45, 44, 46, 'Ruta 5 km 250', '13120');
INSERT INTO predio (pred_codigo, pred_nombre, pred_superficie, pred_superficie_sii, pred_superficie_et, pred_ubicacion, pred_comuna)
  VALUES (9, 'Santa Rosa', 80.25, 80, 81, 'Camino Los Niches', '13120');
INSERT INTO coordenada (pred_codigo, coor_punto_referencia, coor_norte, coor_este) VALUES (8, 'Puente', 6100000, 260000);
INSERT INTO coordenada (pred_codigo, coor_punto_referencia, coor_norte, coor_este) VALUES (9, 'Escuela', 6120000, 270000);
INSERT INTO rol_contiguo (rol_numero, pred_codigo) VALUES ('300-2', 8);
INSERT INTO rol_contiguo (rol_numero, pred_codigo) VALUES ('400-3', 9);
INSERT INTO persona (pers_codigo, pers_rut, pers_dv, pers_paterno, pers_materno, pers_nombre, pers_direccion, pers_comuna,
  pers_ciudad, pers_telefono, pers_es_propietario) VALUES (42, 7654321, '6', 'Muñoz', 'Lagos', 'Pedro', 'El Sauce 5', '13120', 'Talca', '71 222', 1);
INSERT INTO persona (pers_codigo, pers_rut, pers_dv, pers_paterno, pers_materno, pers_nombre, pers_direccion, pers_comuna,
  pers_ciudad, pers_telefono, pers_es_propietario) VALUES (43, 5555555, '5', 'Vera', 'Díaz', 'Rosa', 'Los Pinos 9', '13120', 'Curicó', '', 1);
INSERT INTO propietario (pers_codigo, pred_codigo) VALUES (42, 8);
INSERT INTO propietario (pers_codigo, pred_codigo) VALUES (43, 9);
INSERT INTO rol (rol_numero, pred_codigo, rol_comuna) VALUES ('300-1', 8, '13120');
INSERT INTO rol (rol_numero, pred_codigo, rol_comuna) VALUES ('400-2', 9, '13120');
INSERT INTO conservador (pred_codigo, cons_fojas, cons_numero, cons_conservador, cons_agno) VALUES (8, '88', 12, 'Talca', 2004);
INSERT INTO ministerio (pred_codigo, mini_certbn, mini_fecha) VALUES (9, 'BN-9', '2010-06-07 00:00:00');
)";

class Wiro : public DocumentoSolicitud
{
protected:
    Wiro()
        : DocumentoSolicitud("WIRO")
    {
    }

    void SetUp() override
    {
        DocumentoSolicitud::SetUp();
        ASSERT_TRUE(bd.execScript(QString::fromUtf8(kMasPredios))) << bd.lastError().text().toStdString();
        Pitido::Sonido() = [this] { ++pitidos; };
    }

    void TearDown() override
    {
        Pitido::Sonido() = [] {};
        DocumentoSolicitud::TearDown();
    }

    Dataset *maestro() { return solicitud()->findChild<Dataset *>(QStringLiteral("adsMaestro")); }
    Dataset *predios() { return solicitud()->DatasetPpal; }
    DBNavigator *navegador() { return solicitud()->findChild<DBNavigator *>(QStringLiteral("dbnWIRO_pre2")); }
    // The position boxes beside the navigator, "2 de 3".
    QString cajas()
    {
        auto texto = [this](const char *nombre) {
            const auto *caja = solicitud()->findChild<QLineEdit *>(QLatin1String(nombre));
            return caja ? caja->text() : QStringLiteral("?");
        };
        return texto("edtPredioActual") + QStringLiteral(" de ") + texto("edtPrediosTotal");
    }

    // The navigator's insert button, as the user presses it.
    void nuevoPredio()
    {
        navegador()->button(DBNavigator::Insert)->click();
        ASSERT_EQ(predios()->State(), DatasetState::Edit);
    }

    // The register's property `codigo` into the current row (the warning about replacing
    // what was typed is answered Yes).
    void elegirEnFila(int codigo)
    {
        dialogos.responder({ID::YES});
        elegir(codigo);
        dialogos.respuestas.clear();
    }

    // The rows of a working table, all properties together.
    int filasTrabajo(const char *tabla, const QVariant &idPre)
    {
        const QueryResult r = solicitud()->ConexionBD->select(
            QStringLiteral("SELECT count(*) FROM %1 WHERE id_pre = ?").arg(QLatin1String(tabla)), {idPre});
        EXPECT_TRUE(r.ok) << r.error.text().toStdString();
        return r.rows.value(0).value(0).toInt();
    }

    void agregarPropietario(qint64 rut, const QString &pat)
    {
        Dataset *ds = tabla("pro");
        ASSERT_TRUE(ds->Append());
        for (const auto &[nombre, valor] : {std::pair{"rut", QString::number(rut)}, std::pair{"dv", dv(rut)}, std::pair{"pat", pat},
                                            std::pair{"nom", QStringLiteral("Nombre ") + pat}, std::pair{"dom", QStringLiteral("Calle 1")},
                                            std::pair{"ciu", QStringLiteral("Talca")}, std::pair{"com", QStringLiteral("13120")}})
            ds->FieldByName(QLatin1String(nombre))->setAsString(valor);
        bool ok = false;
        ASSERT_TRUE(catchAbort([&] { ok = ds->Post(); })) << dialogos.textos().join(QLatin1Char('|')).toStdString();
        ASSERT_TRUE(ok) << ds->lastError().text().toStdString();
    }

    // Three properties, each of the register, with its signatory, city, date and affected
    // surface; the last one, "Santa Rosa", is the current row.
    void llenar()
    {
        const struct
        {
            int codigo;
            qint64 firmante;
        } filas[] = {{7, 12345678}, {8, 7654321}, {9, 5555555}};
        for (const auto &f : filas) {
            if (f.codigo != 7)
                nuevoPredio();
            elegirEnFila(f.codigo);
            campo("fir")->setAsInteger(f.firmante);
            campo("ciu")->setAsString(QStringLiteral("Talca"));
            campo("fec")->setAsString(QStringLiteral("05-11-2026"));
            campo("sup_afe")->setAsString(QStringLiteral("12,5"));
        }
    }

    int pitidos = 0;
};

} // namespace
