#pragma once

#include <QPushButton>

#include <functional>

//! Push button of the forms ("  OBTENER EL LISTADO"): Enter moves on as Tab does, Up back as
//! Shift+Tab, Down clicks it. It may hold child controls.
class TqnButton : public QPushButton
{
    Q_OBJECT
public:
    explicit TqnButton(QWidget *parent = nullptr);
    explicit TqnButton(const QString &texto, QWidget *parent = nullptr);

    bool EnterToTab = true;
    std::function<void(int &key, Qt::KeyboardModifiers shift)> OnKeyDown;

protected:
    void keyPressEvent(QKeyEvent *event) override;
};
