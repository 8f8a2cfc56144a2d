#pragma once
// A VORDA notice filled whole into the working databases of its document, as after loading
// it, with the KELU plan and the DORVO request when the document holds them, and its author.
#include "vordafixture.h"

class VordaLleno : public VordaFixture
{
protected:
    // The document of the forms `codigos`, filled.
    void abrirLleno(const QStringList &codigos)
    {
        abrir(codigos);
        for (TCustomMDIChild *f : std::as_const(formularios)) {
            if (f->Codigo == QLatin1String("DORVO"))
                llenar(f, kSolicitud);
            else if (f->Codigo == QLatin1String("KELU"))
                llenar(f, kPlan);
        }
        llenar(form, kAviso);
        ElegirConsultor(app, form, 71, QStringLiteral("12121212, '3', 'Rojas', 'Leiva', 'Tomás', '1'"));
        if (HasFatalFailure())
            return;
        dialogos.boxes.clear();
    }

    // The notice: a stand and a sector afforested, a harvest of stand 2 (typed surface 9, the
    // plan says 10), a pruning of stand 1, a road with its log yard and a log yard alone.
    static constexpr const char *kAviso =
        "UPDATE vorda SET sup_afe=45.5;"
        "INSERT INTO vorda_for (Id, ano, num_sec, num, sup, esp, den, tip_sue, num_res) VALUES"
        " (1, 2025, NULL, '1', 20.5, 'Pino radiata (Pinus radiata)', 1250, 1, 'R-15/2024'),"
        " (2, 2025, 'A', NULL, 15, 'Eucalipto (Eucalyptus globulus)', 1100, 2, NULL);"
        "INSERT INTO vorda_act (Id, num, sup, ano_cor, ano_ref, esp_ref, den_ref, num_res) VALUES"
        " (1, '2', 9, 2026, 2027, 'Pino radiata (Pinus radiata)', 1600, 'R-16/2024');"
        "INSERT INTO vorda_otr (Id, ano, num, sup, tip_act, num_res) VALUES (1, 2026, '1', 20.5, 2, 'R-17/2024');"
        "INSERT INTO vorda_con (Id, ano, cam_id, cam_lar, cam_anc, can_id, can_sup) VALUES"
        " (1, 2025, 'C-1', 1.2, 4, 'K-1', 0.3), (2, 2026, NULL, NULL, NULL, 'K-2', 0.5);";

    // Two stands and a sector.
    static constexpr const char *kPlan =
        "INSERT INTO kelu_desc (Id, num, sup, ano, esp, est_san, cap) VALUES"
        " (1, '1', 20.5, 2010, 'Pino radiata (Pinus radiata)', 1, 3), (2, '2', 10, 2015, 'Pino radiata (Pinus radiata)', 2, 4);"
        "INSERT INTO kelu_det_sec (Id, num_sec, sup, cap, tip_veg) VALUES (1, 'A', 15, 6, 3);";

    // The property with an owner who signs, a roll, an adjoining roll and a point.
    static constexpr const char *kSolicitud =
        "UPDATE dorvo SET nom_pre='Hijuela El Maitén', sup=64.5, sup_tit=64, sup_sii=65.25,"
        " via='Camino a Curepto, km 8', com='07102', prv='071', reg='07', ciu='Talca',"
        " fec='2026-04-15 00:00:00', fir=13131313;"
        "INSERT INTO dorvo_pro (id, rut, dv, nom, pat, mat, dom, ciu, com, firm, sexo, usuf) VALUES"
        " (1, 13131313, '5', 'Rosa', 'Parra', 'Vidal', 'Maipú 77', 'Talca', '07102', 1, 2, 0);"
        "INSERT INTO dorvo_rol (id, rol, com) VALUES (1, '210-7', '07102');"
        "INSERT INTO dorvo_rol_con (id, rol) VALUES (1, '210-8');"
        "INSERT INTO dorvo_coo (id, pun, n, e) VALUES (1, 'Casa patronal', 6090100, 748200);";

private:
    static void llenar(TCustomMDIChild *f, const char *sql)
    {
        ASSERT_TRUE(f->ConexionBD->execScript(QString::fromUtf8(sql))) << f->ConexionBD->lastError().text().toStdString();
        // Opened again, as after loading a document.
        for (Dataset *ds : f->ConexionBD->datasets()) {
            ds->Close();
            ds->Open();
        }
    }
};
