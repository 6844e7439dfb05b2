#pragma once

#include <QString>

class QWidget;

#include <functional>
#include <optional>
#include <memory>

namespace kalvora::db {
class Query;
}

namespace kalvora::report {
class QueryDataSource;
class Report;
class ReportLabel;
} // namespace kalvora::report

namespace kalvora::app {

class TTransaksiFrm;
struct FormDeclarations;

// What a document recap print reads and heads with.
struct DocumentRecapDecl {
    QString title;       // "REKAP PEMAKAIAN BAHAN"
    QString headerTable; // the documents, keyed by NO_REG_OS
    QString lineTable;   // their lines, linked by NO_REG_OS
    // The form's list page as filtered, and the registry row the print heads with, opened.
    std::function<QString()> filteredList;
    std::function<bool()> openRegistryRow;
    // "Lokasi Asal" and "Tujuan" of the list's current row under the title.
    bool locations = false;
    // Whether the documents follow the order typed at the prompt; otherwise the typed order is only
    // checked and they print by date and key.
    bool typedOrder = true;
};

// The list page's print of a document form bound to BOM lines: every listed document once, in the
// order asked ("Order A-Z") or by date and key, with its BOM line (buyer, item, style, colour, total, unit) and under it
// its lines numbered from 1. It reads the documents with one statement and all their lines with one
// more.
class DocumentRecapPrint {
public:
    DocumentRecapPrint(TTransaksiFrm &form, DocumentRecapDecl decl);
    ~DocumentRecapPrint();

    report::Report *qrMaster;
    db::Query *qDocs, *qLines;

    void print();
    void declare(FormDeclarations &d) const;
    // The BOM line a header prints: its BOM number, else a reference that is one.
    static QString bomKey(const QString &header);
    // The "Order A-Z" prompt of a list print: the typed order as an ORDER BY list of the list's
    // columns; none when cancelled or refused ("Maaf, tidak bisa diurutkan menurut ... !").
    static std::optional<QString> askOrder(const db::Query &list, QWidget *parent);

private:
    void build();
    // The documents of the list as filtered, each once, numbered in the order asked.
    QString documentKeys(const QString &orderBy) const;

    TTransaksiFrm &m_form;
    DocumentRecapDecl m_decl;
    std::unique_ptr<report::QueryDataSource> m_docs, m_lines, m_company, m_registry, m_clock;
    report::ReportLabel *m_lineNo = nullptr, *m_period = nullptr, *m_source = nullptr, *m_destination = nullptr;
};

} // namespace kalvora::app
