#pragma once
// While a document command runs (save, exchange file) the main window takes no input:
// keys, clicks, the wheel and shortcuts meant for it are dropped, as a check that stops on
// a field lets the event loop run to show it. Dialogs the command opens are windows of
// their own and keep theirs. Disabling the window would do the same by visiting each of
// its hundreds of widgets twice per command. Guards nest.
#include <QObject>
#include <QPointer>

class QWidget;

class EntradaDetenida : public QObject
{
public:
    explicit EntradaDetenida(QWidget *ventana);
    ~EntradaDetenida() override;
    EntradaDetenida(const EntradaDetenida &) = delete;
    EntradaDetenida &operator=(const EntradaDetenida &) = delete;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    bool deLaVentana(const QObject *objeto) const;

    QPointer<QWidget> m_ventana;
};
