#pragma once

#include <QString>

#include <functional>

class QWidget;

//! How the program takes a report form: its class name and its creator (the parent is the main
//! window's form container; the creator also points the form's global instance at the form).
using RegistroInforme =
    std::function<void(const QString &clase, std::function<QWidget *(QWidget *padre)> crear)>;

//! Hands every report form of the program to `registrar`. The build writes it from the
//! `mirandel_report` declaration in each report's folder.
void RegistrarInformes(const RegistroInforme &registrar);
