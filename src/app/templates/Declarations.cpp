// What the browse and transaction templates declare to the server, read by the contract test:
// the live statements, grids and controls, and what the declarations add to them.
#include "app/templates/TransaksiFrm.h"

namespace kalvora::app {

FormDeclarations TBrowseFrm::declarations() const {
    FormDeclarations d = liveDeclarations(*this);
    for (const auto &p : m_pages)
        for (const QString &sum : p->decl.sums) d.need(p->qB->objectName(), "footer", sum);
    for (const auto &p : m_pages)
        if (!p->decl.currencyField.isEmpty()) d.need(p->qB->objectName(), "currency", p->decl.currencyField);
    return d;
}

FormDeclarations TTransaksiFrm::declarations() const {
    FormDeclarations d = TEntryBrowseFrm::declarations();
    const TransaksiDecl &t = m_decl;
    const QString header = qBMaster->objectName(), lines = qBDetail->objectName();
    d.sequences << t.keySequence << t.lineSequence;
    d.routines << procCancel.name() << posting->procUnpost.name();
    if (!t.keyKind.isEmpty()) d.routines << "next_key";
    if (t.lineImport) d.routines << t.lineImport->procedure;
    d.routines << t.postProcedure;
    d.registryKeys.push_back({entryFormKey(), t.docCode});

    d.need(header, "key", t.keyField);
    d.need(lines, "key", t.lineKeyField);
    if (t.kind) d.need(header, "kind", t.kind->first);
    for (const auto &[line, head] : t.lineCopies) {
        d.need(lines, "line copy", line);
        d.need(header, "line copy", head);
    }
    for (const auto &[line, head] : t.lineFromHeader) {
        d.need(lines, "line from header", line);
        d.need(header, "line from header", head);
    }
    for (const auto &flag : t.lineFlags) d.need(lines, "line flag", flag.first);
    for (const auto &scope : t.itemScopeParams) d.need(header, "item scope", scope.second);
    for (const QString &c : t.itemKeywordColumns) d.need(qItem->objectName(), "keyword column", c);
    if (!t.lineSumsSql.isEmpty()) {
        const QString sums = qBDetailX->objectName();
        for (const auto &cell : t.lineFooter)
            if (dbGridD->columnOf(cell.first) >= 0) d.need(sums, "line footer", cell.first);
    }
    // Recap footers sum columns of their page's own statement; they run only once the page shows.
    for (int i = 0; i < pageCount(); ++i)
        for (const TransaksiPage &decl : m_pageDecls) {
            const Page *p = &page(i);
            if (decl.list.caption != p->decl.caption || decl.recap.footer.select.isEmpty()) continue;
            const RecapFooter &f = decl.recap.footer;
            d.statement(p->qBX->objectName()).sql = footerSql(f.select, decl.list.sql, decl.list.currencyField);
            for (const QStringList *cells : {&f.cells, &f.weightCells, &f.amountCells})
                for (const QString &c : *cells) d.need(p->qBX->objectName(), "recap footer", c);
        }
    // The period and the stock date are bound as timestamps when their page reads.
    for (const char *p : {"pawal", "pakhir", "ptgl"}) d.bindType(p, db::ParamType::DateTime);
    d.sequences.removeAll(QString());
    d.routines.removeAll(QString());
    return d;
}

} // namespace kalvora::app
