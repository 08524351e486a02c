#pragma once
// One sale in memory, as read from a sale file. Plain data; only the sale file reader writes it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The header (the root element).
struct Fis_Dtl {
  std::u16string Fis_Tip;      // "satis" or "fatura"
  std::u16string Fis_Tarih;
  std::uint8_t Fis_Fat_Tip = 0;  // 0 paper, 1 e-invoice, 2 e-archive; 255 when missing
  std::u16string Fis_Fat_Num;
  std::u16string Fis_TCK_Num;
  std::u16string Fis_VKN_Num;
  double Fis_Toplam = 0;
  double Fis_Nakit = 0;
  double Fis_Banka = 0;
  double Fis_Acik = 0;
  double Fis_Matrahsiz = 0;
  std::uint8_t Fis_Tasit_Say = 0;
  double Fis_Isk_Oran = 0;
  double Fis_Isk_Tutar = 0;
};

// A sale line.
struct Stk_Lst {
  std::u16string Stk_Barkod;
  std::u16string Stk_Adi;
  double Stk_Miktar = 0;
  double Stk_Fiyat = 0;
  double Stk_Brut_Fiyat = 0;  // -1 when the file has none
  double Stk_Isk_Oran = 0;
  double Stk_Isk_Tutar = 0;
  std::uint8_t Stk_Departman = 0;
};

// A cash collection.
struct N_T_Lst {
  std::u16string Kasa_Adi;
  std::u16string Doviz;
  double Tahsilat_Tutar = 0;
  double Kur = 0;
};

// A bank (card) collection.
struct B_T_Lst {
  std::u16string Banka_Adi;
  double Tahsilat_Tutar = 0;
  std::int32_t Taksit_Sayisi = 0;
};

// The arrays hold the records of a file at positions 1 to n, so their length is n + 1;
// position 0 is never used, and a kind the file lacks leaves its array empty.
struct SaleRecords {
  Fis_Dtl Sale;
  std::vector<Stk_Lst> SaleLines;
  std::vector<N_T_Lst> CashPayments;
  std::vector<B_T_Lst> CardPayments;
};

// Records 1 to n of such an array: n.
template <typename T>
std::size_t RecordCount(const std::vector<T>& records) {
  return records.empty() ? 0 : records.size() - 1;
}
