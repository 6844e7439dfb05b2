-- The sales documents take their server rules from their document rows; the per-table switches
-- they had go.

drop trigger trg_order_sales_key on order_sales;
drop trigger trg_kontrak_key on kontrak;
drop trigger trg_disc_tpr_key on disc_tpr;
drop function ftr_sales_key();

drop trigger trg_kontrak_post on kontrak;
drop trigger trg_disc_tpr_post on disc_tpr;
drop function ftr_dokumen_post();

drop trigger trg_order_sales_d_kunci on order_sales_d;
drop trigger trg_kontrak_sales_d_kunci on kontrak_sales_d;
drop trigger trg_disc_tpr_item_kunci on disc_tpr_item;
drop function ftr_baris_terkunci();

drop trigger trg_order_sales_hapus on order_sales;
drop trigger trg_kontrak_hapus on kontrak;
drop trigger trg_disc_tpr_hapus on disc_tpr;
drop function ftr_dokumen_hapus();

-- A delivery note's own posting trigger checks its lines and totals; what happens to it later
-- (loading, delivery, return of the invoice, transfer, payment) stays writable once posted.
call attach_document_triggers('order_sales', 'order_sales_d', 'no_reg_os', 'seq_penjualan', '2100', false,
    '{status,keterangan,catatan,tgl_kirim,ispengiriman,isbatal2,isterkirim,isbatal3,islunas,isloading,isperalihan,bayar,nilai_tagihan}',
    '{qty_a_sj,qty_t_sj,qty_d_sj}');
call attach_document_triggers('kontrak', 'kontrak_sales_d', 'no_reg_os', 'seq_no_kontrak', null, true,
    '{status,keterangan,catatan}');
call attach_document_triggers('disc_tpr', 'disc_tpr_item', 'no_reg_os', 'seq_tpr', null, true,
    '{keterangan,catatan}');
