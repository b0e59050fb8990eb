#pragma once

class QCoreApplication;

//! The program speaks Spanish: Qt's own dialogs and buttons (file dialogs, "Sí", "No",
//! "Aceptar", "Cancelar") through Qt's Spanish translation, and numbers in the user's regional
//! format, Spanish when the user's locale names none (the C locale of a plain shell).
//! Called once, when the application object exists. False when Qt's translation is not found
//! (Qt's texts then stay in English).
bool AplicarConfiguracionRegional(QCoreApplication &app);
