#pragma once

#include <QObject>
#include <QString>

namespace kalvora::report {

// Amount in words for printed documents: write Nilai, then read HasilKonversi. Every write of a
// property recomputes the text; reading never does.
class TMyKonversi : public QObject {
    Q_OBJECT
    Q_PROPERTY(double Nilai READ nilai WRITE setNilai)
    Q_PROPERTY(QString HasilKonversi READ hasilKonversi WRITE setHasilKonversi)
    Q_PROPERTY(TBahasa Bahasa READ bahasa WRITE setBahasa)
    Q_PROPERTY(QString Satuan READ satuan WRITE setSatuan)

public:
    enum TBahasa { Indonesia, Inggris };
    Q_ENUM(TBahasa)

    explicit TMyKonversi(QObject *parent = nullptr);

    double nilai() const { return m_nilai; }
    void setNilai(double value);
    QString hasilKonversi() const { return m_hasil; }
    // The text cannot be set from outside: a write only recomputes it.
    void setHasilKonversi(const QString &ignored);
    TBahasa bahasa() const { return m_bahasa; }
    void setBahasa(TBahasa value);
    QString satuan() const { return m_satuan; }
    void setSatuan(const QString &value);

private:
    void recompute();

    double m_nilai = 0;
    QString m_hasil = QStringLiteral("Nol Rupiah");
    TBahasa m_bahasa = Indonesia;
    QString m_satuan = QStringLiteral("Rupiah");
};

} // namespace kalvora::report
