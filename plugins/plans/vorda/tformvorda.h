#pragma once
// TFormVORDA, the notice that the works of a plantation plan begin: a calendar, by year,
// of the afforestation, of the harvest and reforestation, of the other silvicultural
// activities and of the roads and log yards. Its window is built from vorda.form; this
// class adds the surface rules: a stand's surface is the same in the three calendars,
// each calendar's footer counts every stand (or sector) once, and the notice's affected
// surface (`sup_afe`) is the sum of the three footers. With the document's KELU form open
// the stands, sectors and surfaces are looked up in that form's tables, and a change of
// the plan's stands reaches the notice's surfaces at once.
#include "reglasformulario.h"
#include "tformdescrito.h"

#include <QHash>
#include <QVariant>

#include <optional>

class DBGrid;

class TFormVORDA : public TFormDescrito
{
    Q_OBJECT

public:
    explicit TFormVORDA(QWidget *owner = nullptr);

    void Nuevo() override;
    // The property page bound to the DORVO form (the framework's), then the KELU lookups.
    void ConexionesExternas() override;
    void ComponerImpresion(TImpresion *impresion) override;
    QByteArray ConstruirXML() override;
    // The KELU plan's stands and their surfaces (null for none), as stored in its working
    // database; nullopt without a KELU form.
    using Rodales = std::optional<QHash<QString, QVariant>>;
    // The framework's check, then: every stand an activity names is still one of the KELU
    // plan's (the first that is not is told by name); the surfaces are brought up to the
    // plan's.
    bool ValidarFormulario() override;

    // The KELU plan's stands changed (a surface, a stand gone): the calendars take the
    // stands' surfaces from it, the footers and sup_afe are recomputed. Nothing without a
    // KELU form; called on every change of its stands, and before a print or an export.
    void seguirAlPlan();

    // The surface of the calendar `tabla` counting each stand (or sector) once, stored as
    // the footer of the grid's column `columna` and returned; a stand `plan` (read by the
    // caller, once for the three calendars) no longer has adds nothing.
    double cambioSuma(const QString &tabla, int columna, const Rodales &plan);
    // Gives the stand `num` the surface `sup` in the three calendars; nothing while a
    // document is saved or loaded, for a row without a stand or without a surface.
    void actualizoSuperficie(const QVariant &num, const QVariant &sup);
    // The last sum cambioSuma stored for the calendar (0 before any).
    double Suma(const QString &tabla) const { return m_sumas.value(tabla); }

private:
    Dataset *tabla(const QString &sufijo) const;
    DBGrid *grilla(const QString &sufijo) const;
    void enlazarReglas();
    // The after-post chain of a calendar: the stand's surface everywhere, the footers, sup_afe
    // (a delete recomputes the footers and sup_afe alike).
    void calendarioTrasPost(Dataset *ds);
    // The three footers, and sup_afe := their sum (the main record left in edit, posted
    // with the rest of the user's entry).
    void recalcularSupAfe();
    void recalcularSupAfe(const Rodales &plan);
    // A calendar page shown: its footers are recomputed.
    void TabSheetShow();
    // Points the stand, sector and surface columns at lookups on the KELU form's tables.
    void buscarEnKelu(const QString &sufijo, const QList<std::pair<const char *, const char *>> &campos,
                      const QList<int> &columnas);

    Rodales rodalesDelPlan() const;
    void seguirAlPlan(const Rodales &plan);
    // Follows the KELU plan's stand rows: seguirAlPlan after each of their posts and deletes.
    void escucharPlan();

    ReglasFormulario m_reglas{this};
    QHash<QString, double> m_sumas;
    const Dataset *m_escuchado = nullptr; // the plan's stands, once followed
};
