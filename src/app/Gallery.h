#pragma once

#include <QString>
#include <QStringList>

namespace kalvora::app {

class TMainFrm;

// A picture of every screen: opens every built form of the command table in turn and writes each
// of its pages, its filter dialog and its print previews as PNG files into `dir`, named after the
// form and the page ("OrderSalesFrm-2-Surat_Jalan.png"). Answers given by the unattended dialog
// handler apply. `forms` names the form classes to picture; empty: every built form. Returns the
// number of files written.
int writeGallery(TMainFrm &main, const QString &dir, const QStringList &forms = {});

} // namespace kalvora::app
