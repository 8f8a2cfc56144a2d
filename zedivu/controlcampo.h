#pragma once
// Where a refused value is shown: the control of a window that shows a field (a data-aware
// edit, memo or lookup combo bound to it, or a grid over its dataset) and that the user
// can reach, and the steps that bring it forward. Used by the form windows, the register
// windows and the document commands after a failed check.
#include <QString>

class Field;
class QWidget;

// The first control under `ventana` showing `campo` that can take the focus: enabled, not
// hidden by the window, and on a page that its page control still holds (a page taken out
// of a tab widget is no place to send the user). Null when there is none.
QWidget *ControlDeCampo(const QWidget *ventana, const Field *campo);
// Makes every page that holds `control` the current page of its tab widget, up to
// `ventana` (not included).
void MostrarPaginasDe(QWidget *control, const QWidget *ventana);
// Gives `control` the focus; in a grid, the column of field `campo` becomes the selected one.
void EnfocarControl(QWidget *control, const QString &campo);
// Makes the document-area window of `formulario` the active one, with the keyboard in
// `foco` (a refusal's control; null: where the form last put it). Never from inside a
// focus change, where switching windows again would nest.
void ActivarEnDocumento(QWidget *formulario, QWidget *foco = nullptr);

// While one lives, the keyboard is leaving a control (a grid's exit handler runs, an edit
// refuses the text it is left with): a refusal then brings its window forward only once
// that move is over, since switching windows from inside a switch would nest.
class SalidaDeControl
{
public:
    SalidaDeControl();
    ~SalidaDeControl();
    SalidaDeControl(const SalidaDeControl &) = delete;
    SalidaDeControl &operator=(const SalidaDeControl &) = delete;
    static bool enCurso();
};
