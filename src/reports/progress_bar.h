#pragma once
// A report screen's progress bar as the report writers move it.

#include "reports/word_report.h"

#include <QProgressBar>

namespace reports {

class ProgressBarVoortgang : public Voortgang {
public:
    explicit ProgressBarVoortgang(QProgressBar *balk) : m_balk(balk) {}
    void zetZichtbaar(bool zichtbaar) override { m_balk->setVisible(zichtbaar); }
    void zetMinimum(int waarde) override { m_balk->setMinimum(waarde); }
    void zetMaximum(int waarde) override { m_balk->setMaximum(waarde); }
    void zetWaarde(int waarde) override { m_balk->setValue(waarde); }

private:
    QProgressBar *m_balk;
};

} // namespace reports
