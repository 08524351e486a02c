#pragma once
// The C interface of the register vendor's library libArExternalEasy: 30 functions,
// C calling convention, signed 32-bit integers and handles, doubles by value,
// NUL-terminated texts in the system ANSI code page. AR_strerror answers UTF-8.
#include <cstddef>
#include <cstdint>

#if defined(_WIN32)
#define AR_CALL __cdecl
#else
#define AR_CALL
#endif

// One section of the register, filled whole by AR_get_section_entry.
struct SectionEntry {
  char name[32];        // ANSI, ended by NUL or by the end of the field
  std::uint8_t reserved1[12];
  std::int32_t vat_index;  // 1..8, entry of the VAT table
  std::uint8_t reserved2[8];
};
static_assert(sizeof(SectionEntry) == 56);
static_assert(offsetof(SectionEntry, name) == 0);
static_assert(offsetof(SectionEntry, vat_index) == 44);

// One basket item handed to AR_add_item_to_basket.
struct TReceiptItem {
  char description[24];   // low 8 bits of each UTF-16 unit, byte 23 always 0
  double qty;
  double price;
  std::int32_t section;
  std::int32_t plu;
  char barcode[16];
  std::int32_t sale_unit;
  std::uint8_t padding[4];
  double vat_rate;
};
static_assert(sizeof(TReceiptItem) == 80);
static_assert(offsetof(TReceiptItem, description) == 0);
static_assert(offsetof(TReceiptItem, qty) == 24);
static_assert(offsetof(TReceiptItem, price) == 32);
static_assert(offsetof(TReceiptItem, section) == 40);
static_assert(offsetof(TReceiptItem, plu) == 44);
static_assert(offsetof(TReceiptItem, barcode) == 48);
static_assert(offsetof(TReceiptItem, sale_unit) == 64);
static_assert(offsetof(TReceiptItem, vat_rate) == 72);

// Every function of the library as a typedef, and a table of pointers to them.
// X(name, result, parameter list) keeps the list in one place.
#define AR_FUNCTIONS(X)                                                                        \
  X(AR_config_add_serial_interface, int, (const char* port))                                   \
  X(AR_config_add_device, int, (const char* id))                                               \
  X(AR_start_service, int, (void))                                                             \
  X(AR_is_device_paired, int, (const char* id))                                                \
  X(AR_config_remove_device, int, (const char* id))                                            \
  X(AR_get_vat_rate, int, (const char* id, int index, double* rate))                           \
  X(AR_get_section_entry, int, (const char* id, int index, SectionEntry* entry))               \
  X(AR_set_payment_timeout, int, (int seconds))                                                \
  X(AR_get_payment_timeout, int, (void))                                                       \
  X(AR_set_section_table, int,                                                                 \
    (const char* id, const char* name, int section, double factor, int vat_index, int zero1,  \
     int zero2))                                                                               \
  X(AR_login_admin, int, (const char* id, int password))                                       \
  X(AR_print_daily_Xreport, int, (const char* id))                                             \
  X(AR_print_daily_Zreport, int, (const char* id))                                             \
  X(AR_begin_sale_receipt, int, (const char* id))                                              \
  X(AR_bill_info_receipt, int,                                                                 \
    (const char* id, const char* customer, const char* series, int number))                    \
  X(AR_ebill_info_receipt, int, (const char* id, const char* customer, int kind))              \
  X(AR_earchive_info_receipt, int, (const char* id, const char* customer, int kind))           \
  X(AR_print_info_lines, int, (const char* id, int style, int align, const char* text))        \
  X(AR_feed_printer_paper, int, (const char* id, int lines))                                   \
  X(AR_add_item_to_basket, int, (const char* id, int basket, TReceiptItem* item))              \
  X(AR_print_receipt_product_items, int, (const char* id, int basket))                         \
  X(AR_receipt_adjustment, int,                                                                \
    (const char* id, const char* text, int kind, int mode, double amount, int basket))         \
  X(AR_receipt_subtotal, int, (const char* id, int basket, double* subtotal))                  \
  X(AR_print_pharmacy_item, int, (const char* id, const char* customer, double amount))        \
  X(AR_payment_item, int,                                                                      \
    (const char* id, const char* text, int type, double amount, int reserved, int basket))     \
  X(AR_destroy_basket, int, (const char* id, int basket))                                      \
  X(AR_get_zno, int, (const char* id, int basket, int* zno))                                   \
  X(AR_get_receiptno, int, (const char* id, int basket, int* receiptno))                       \
  X(AR_print_receipt_void, int, (const char* id))                                              \
  X(AR_strerror, const char*, (int code))

extern "C" {
#define AR_DECLARE_TYPE(name, result, params) typedef result(AR_CALL* name##_fn) params;
AR_FUNCTIONS(AR_DECLARE_TYPE)
#undef AR_DECLARE_TYPE
}

struct ArApi {
#define AR_DECLARE_MEMBER(name, result, params) name##_fn name = nullptr;
  AR_FUNCTIONS(AR_DECLARE_MEMBER)
#undef AR_DECLARE_MEMBER
};

inline constexpr int kArFunctionCount = 0
#define AR_COUNT(name, result, params) +1
    AR_FUNCTIONS(AR_COUNT)
#undef AR_COUNT
    ;
static_assert(kArFunctionCount == 30);
