#include <QTest>
class tst_TFormListado347 : public QObject { Q_OBJECT };
QTEST_MAIN(tst_TFormListado347)
#include "tst_tformlistado347.moc"
