/*
 * The generic form builds its pages from the section rows that the main database holds for its
 * Tag. Nuevo calls armarSecciones, which detaches every fixed page but page 0 and then inserts, in
 * row order, either a fixed TabSheetN or a page holding a frame from getFrame, while it writes the
 * outline into Secciones. Column removals asked for by the rows are queued in m_retiros and
 * applied by retirarColumnas once the datasets are initialised. Problems from the rows are
 * gathered as text and shown together in one error dialog.
 */
#include "tformlumo.h"

#include "builtform.h"
#include "classregistry.h"
#include "componentesformulario.h"
#include "dbgrid.h"
#include "gridcolumn.h"
#include "registroprincipal.h"
#include "tlumofrm_bqmd.h"
#include "tlumofrm_plga.h"
#include "tlumofrm_srex.h"
#include "tlumofrm_titulo.h"
#include "util_bbdd.h"

#include <QEvent>
#include <algorithm>
#include <QTabWidget>
#include <QVBoxLayout>

BRENVIK_REGISTER_WINDOW(TFormLUMO, "TFormLUMO");

TFormLUMO::TFormLUMO(QWidget *owner)
    : TFormDescrito(owner, QStringLiteral("LUMO"))
{
    // Without a described form no rules are linked.
    if (!m_formulario)
        return;
    enlazarReglas();
}

void TFormLUMO::Nuevo()
{
    if (!NuevoDescrito())
        return;
    QStringList problemas;
    armarSecciones(&problemas);
    // This is connected after the sections are built, so the tab removals and insertions made
    // while building do not fire it.
    connect(Paginas, &QTabWidget::currentChanged, this, [this](int i) {
        const QWidget *pagina = Paginas->widget(i);
        if (pagina && (pagina->objectName() == QLatin1String("TabSheet1") || pagina->objectName() == QLatin1String("TabSheet2")))
            TabSheet1Enter();
    });
    Maximizar();
    informarSecciones(problemas);
}

void TFormLUMO::informarSecciones(const QStringList &problemas)
{
    // Nothing is shown when every row could be applied.
    if (!problemas.isEmpty())
        DialogoError(QStringLiteral("Secciones del formulario %1 que no se pueden mostrar:\n").arg(Tag)
                     + problemas.join(QLatin1Char('\n')));
}

void TFormLUMO::retirarColumnas()
{
    QStringList problemas;
    for (const Retiro &r : std::as_const(m_retiros)) {
        // The QPointer is null when the page was destroyed after being queued.
        if (!r.pagina)
            continue;
        QStringList causas;
        deshabilitaEnPagina(r.pagina, r.especificacion, &causas);
        for (const QString &c : std::as_const(causas))
            problemas << r.seccion + c;
    }
    // The queue is emptied, so a later initialisation does not remove columns again from grids
    // whose indices have already shifted.
    m_retiros.clear();
    informarSecciones(problemas);
}

namespace {

// An integer written as text in a section row; false for anything else.
bool entero(const QString &texto, int &valor)
{
    // " 3 " gives 3 and true, while "3a" gives 0 and false.
    bool ok = false;
    valor = texto.trimmed().toInt(&ok);
    return ok;
}

} // namespace

void TFormLUMO::armarSecciones(QStringList *problemas)
{
    // Every fixed page leaves the page control; the rows bring back those they name, each
    // at the next position, so that outline line k is always page k.
    for (int k = Paginas->count() - 1; k >= 1; --k) {
        QWidget *pagina = Paginas->widget(k);
        m_paginasOcultas.insert(pagina->objectName(), pagina);
        Paginas->removeTab(k);
    }
    visible_pages.clear();
    titles_pages.clear();
    const QString bd = RutaBDPpal();
    titulo_sol = Consulta(bd, QStringLiteral("SELECT form_titulo FROM formularios WHERE form_id = ?"), {Tag});
    const QList<QStringList> filas = Consulta3(
        bd,
        QStringLiteral("SELECT sefo_seccion, sefo_titulo, sefo_indent, sefo_tabsheet, sefo_frame, sefo_deshabilitar "
                       "FROM seccion_formulario WHERE form_id = ? ORDER BY sefo_seccion"),
        {Tag});
    // Without rows the form keeps its own title line, so that the tree still reaches it.
    if (filas.isEmpty())
        return;
    // Row 0 gives only the outline's first line and never a page, so row i starting at 1 matches
    // page i after page 0.
    QString esquema = filas.first().value(1) + QStringLiteral("\r\n");
    for (int i = 1; i < filas.size(); ++i) {
        const QStringList &f = filas.at(i);
        const QString titulo = f.value(1);
        const QString marco = f.value(4).trimmed();
        const auto problema = [&](const QString &causa) {
            problemas->append(QStringLiteral("la sección %1 (\"%2\") %3").arg(f.value(0), titulo, causa));
        };
        int nivel = 0;
        // An empty level counts as 0, and a level that is not a number drops the whole row.
        if (!f.value(2).trimmed().isEmpty() && !entero(f.value(2), nivel)) {
            problema(QStringLiteral("tiene un nivel que no es un número: \"%1\"").arg(f.value(2)));
            continue;
        }
        QWidget *pagina = nullptr;
        if (!marco.isEmpty()) {
            pagina = new QWidget(Paginas);
            // Using the row index i keeps every frame page's name distinct.
            pagina->setObjectName(QStringLiteral("DynaSheet") + QString::number(i));
            auto *layout = new QVBoxLayout(pagina);
            layout->setContentsMargins(10, 10, 10, 10);
            layout->addWidget(getFrame(marco, i));
        } else {
            int numero = 0;
            if (!entero(f.value(3), numero)) {
                problema(QStringLiteral("no nombra un marco ni un número de página: \"%1\"").arg(f.value(3)));
                continue;
            }
            const QString nombre = QStringLiteral("TabSheet") + QString::number(numero);
            // take removes the page from the hidden ones, so a second row naming it finds nothing
            // and is reported as a repeat.
            pagina = m_paginasOcultas.take(nombre);
            if (!pagina) {
                problema(visible_pages.contains(nombre) ? QStringLiteral("repite la página %1").arg(numero)
                                                        : QStringLiteral("nombra la página %1, que no existe").arg(numero));
                continue;
            }
        }
        // The position is one past the pages shown so far, so page 0 stays first: the third
        // section shown goes to index 3.
        Paginas->insertTab(int(visible_pages.size()) + 1, pagina, titulo);
        visible_pages << pagina->objectName();
        titles_pages << titulo;
        // Columns go once the lists are on them (InicializarDatasetPpal), so that a list
        // is never looked for on a column that is gone.
        if (!f.value(5).trimmed().isEmpty())
            m_retiros.append({pagina, f.value(5), QStringLiteral("la sección %1 (\"%2\") ").arg(f.value(0), titulo)});
        // A negative level gets no tabs, and level 2 puts two tabs before the title.
        esquema += QString(std::max(nivel, 0), QLatin1Char('\t')) + titulo + QStringLiteral("\r\n");
    }
    Secciones = esquema;
}

TFrameLumo *TFormLUMO::getFrame(const QString &nombre, int i)
{
    TFrameLumo *marco = nullptr;
    if (nombre == QLatin1String("lumoFrm_titulo")) {
        marco = new TlumoFrm_titulo(this);
    } else if (nombre == QLatin1String("lumoFrm_plga")) {
        marco = new TlumoFrm_plga(this);
    } else if (nombre == QLatin1String("lumoFrm_srex")) {
        marco = new TlumoFrm_srex(this);
    } else if (nombre == QLatin1String("lumoFrm_bqmd")) {
        marco = new TlumoFrm_bqmd(this);
    } else {
        auto *titulo = new TlumoFrm_titulo(this);
        titulo->setTexto(QStringLiteral("No se encontró el frame llamado ") + nombre);
        marco = titulo;
    }
    marco->InicializarConexion(ConexionBD, this);
    marco->setObjectName(marco->NombreDiseno() + QString::number(i));
    // Grid frames are kept so that stand posts can refresh them without searching the widgets.
    if (auto *grilla = qobject_cast<TlumoFrmGrilla *>(marco))
        m_marcosGrilla.append(grilla);
    return marco;
}

void TFormLUMO::deshabilitaEnPagina(QWidget *pagina, const QString &especificacion, QStringList *problemas)
{
    const auto problema = [problemas](const QString &causa) {
        if (problemas)
            problemas->append(causa);
    };
    // For example "dbgA,2,0|pnl-dbgB,1" removes columns 2 and then 0 of dbgA, then column 1 of
    // dbgB inside pnl. A name with three or more dash-separated parts finds no control and is
    // reported.
    for (const QString &entrada : especificacion.split(QLatin1Char('|'))) {
        const QStringList items = entrada.split(QLatin1Char(','));
        if (items.size() < 2)
            continue;
        const QStringList nombres = items.first().trimmed().split(QLatin1Char('-'));
        QWidget *control = nullptr;
        if (nombres.size() <= 2) {
            // Only direct children are searched at each level.
            control = pagina->findChild<QWidget *>(nombres.first(), Qt::FindDirectChildrenOnly);
            if (control && nombres.size() == 2)
                control = control->findChild<QWidget *>(nombres.last(), Qt::FindDirectChildrenOnly);
        }
        auto *g = qobject_cast<DBGrid *>(control);
        if (!g) {
            problema(QStringLiteral("nombra \"%1\", que no es una grilla de la página").arg(items.first().trimmed()));
            continue;
        }
        for (qsizetype k = 1; k < items.size(); ++k) {
            int indice = 0;
            // The index is checked against the current count, which falls after each removal: with
            // 3 columns, "g,2,2" removes column 2 and then reports the second 2.
            if (!entero(items.at(k), indice) || indice < 0 || indice >= g->ColumnCount()) {
                problema(QStringLiteral("quita la columna \"%1\" de %2, que no existe").arg(items.at(k).trimmed(), g->objectName()));
                continue;
            }
            g->removeColumn(indice);
        }
    }
}

bool TFormLUMO::eventFilter(QObject *watched, QEvent *event)
{
    // In the stands' grid only the stand number is upper-cased; the other columns take
    // their text as typed (the key-pad decimal still swaps).
    auto *w = event->type() == QEvent::KeyPress ? qobject_cast<QWidget *>(watched) : nullptr;
    // The stands grid is looked up only for key presses.
    const DBGrid *rodales = w ? grilla(QStringLiteral("car")) : nullptr;
    // Column 0 of the stands grid, and every other widget, pass true as the last argument. Later
    // columns of that grid pass false.
    const bool comoSeEscribe = rodales && DBGrid::fromWidget(w) == rodales && rodales->SelectedIndex() > 0;
    return filtrarTecla(watched, event, true, !comoSeEscribe);
}


DBGrid *TFormLUMO::grilla(const QString &sufijo) const
{
    // The suffix "car", for example, finds dbgLumo_car.
    return findComponent<DBGrid>(this, QStringLiteral("dbgLumo_") + sufijo);
}
