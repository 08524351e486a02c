#!/usr/bin/env python3
"""Hands one sale to Nilo ÖKC Sync and reads its answer: an example to copy.

Standard library only (Python 3.8 or newer). Usage from the command line:

    python3 nilo_client.py DATA_FOLDER SALE.xml

DATA_FOLDER is Nilo's data folder: the folder of Nilo.exe + COMPUTERNAME.USERNAME, for example
C:\\Kasa\\Sync\\KASA1.kasiyer. Exit status: 0 printed, 1 not printed (refused), 2 Nilo not ready
(nothing sent), 3 still waiting for the answer (the sale stays with Nilo: never send it again).

The rules it follows (docs/sale-file.md):
  * send only while NiloOKC.status says HAZIR (or FIS_YAZDIRILIYOR) and is fresh;
  * write the sale under a name without ".xml", then rename it: Nilo never sees half a file;
  * a unique name per sale, never reused before its answer;
  * while the .xml is still in the folder, Nilo has the sale: wait, never send it again;
  * read .done, .fail.txt and the status file by key, in Windows-1254;
  * remove the answer files once read.
"""
import datetime
import os
import sys
import time
import uuid

ENCODING = "cp1254"  # Nilo writes its answers in the ANSI code page of a Turkish Windows
STATUS_FILE = "NiloOKC.status"
# Nilo rewrites its status at least once a minute; older than this, it is not running.
STATUS_MAX_AGE = datetime.timedelta(minutes=3)

# What the cashier is told, by the status file's Durum value.
CASHIER_TEXTS = {
    "HAZIR": "Yazarkasa hazır.",
    "BASLIYOR": "Nilo açılıyor, yazarkasaya bağlanıyor. Biraz bekleyin.",
    "ESLESMEDI": "Nilo yazarkasaya bağlanamadı. Nilo ekranında ÖKC SYNC düğmesine basın; "
                 "olmazsa teknik servisi arayın.",
    "FIS_YAZDIRILIYOR": "Fiş yazdırılıyor...",
    "OKC_BEKLENIYOR": "Yazarkasanın yanıtı bekleniyor. Satışı yeniden göndermeyin.",
    "OPERATOR_BEKLENIYOR": "Nilo ekranındaki soruyu yanıtlayın: fiş çıktı mı? Rulodaki Z ve fiş "
                           "numarasına bakın. Satışı yeniden göndermeyin.",
    "RAPOR_VEYA_KISIM_AKTARIMI": "Yazarkasada rapor ya da kısım aktarımı sürüyor. Biraz bekleyin.",
    "KAPANDI": "Nilo kapalı. Nilo'yu başlatın.",
    "VERI_KLASORU_OKUNAMIYOR": "Nilo satış klasörünü okuyamıyor (ağ sürücüsü ya da izin). "
                               "Teknik servisi arayın.",
    "SATIS_KAYDI_BOZUK": "Nilo ekranındaki soruları yanıtlayın: bekleyen satışların fişi çıktı mı? "
                         "Rulodaki Z ve fiş numarasına bakın.",
    "CEVAP_YAZILAMADI": "Nilo bir satışın yanıtını henüz yazamadı, yeniden deniyor. Satışı yeniden "
                        "göndermeyin.",
}
NOT_RUNNING = "Nilo çalışmıyor. Nilo'yu başlatın; bekleyen satışı yeniden göndermeyin."
# States in which a new sale may go: ready, or printing the one before (the new one waits its
# turn; right after an answer the status may still say so for a moment).
SENDING_STATES = ("HAZIR", "FIS_YAZDIRILIYOR")


class NotReady(Exception):
    """Nilo cannot take a sale now; the message is for the cashier. Nothing was sent."""


class Answer:
    """Nilo's answer to one sale."""

    def __init__(self, printed, zno=None, fno=None, code=None, message=None, permanent=None):
        self.printed = printed      # True: the register completed a new receipt
        self.zno, self.fno = zno, fno  # that receipt's Z and receipt number
        self.code = code            # on refusal: FILE_REFUSED, DEVICE_REFUSED, ...
        self.message = message      # on refusal: the Turkish text for the cashier
        # On refusal: True if the same file would fail again (correct it, do not resend it);
        # False if a fault of the moment is likely (the same sale may be sent again later).
        # Either way no receipt was completed for it (TekrarDenenebilir=1).
        self.permanent = permanent


def read_keys(path):
    """Key=value lines of one of Nilo's files; None when the file is not there."""
    try:
        with open(path, "rb") as f:
            text = f.read().decode(ENCODING, errors="replace")
    except FileNotFoundError:
        return None
    keys = {}
    for line in text.splitlines():
        key, sep, value = line.partition("=")
        if sep:
            keys.setdefault(key, value)
    return keys


def cashier_text(status):
    """The status file as a sentence for the cashier (status: read_keys of NiloOKC.status)."""
    if status is None:
        return NOT_RUNNING
    state = status.get("Durum", "")
    written = status.get("YazmaZamani", "")
    try:
        age = datetime.datetime.now() - datetime.datetime.strptime(written, "%Y-%m-%d %H:%M:%S")
    except ValueError:
        return NOT_RUNNING
    if state != "KAPANDI" and age > STATUS_MAX_AGE:
        return NOT_RUNNING
    return CASHIER_TEXTS.get(state, "Nilo'nun durumu: " + state)


class NiloClient:
    def __init__(self, data_folder):
        self.folder = data_folder

    def path(self, name):
        return os.path.join(self.folder, name)

    def status(self):
        return read_keys(self.path(STATUS_FILE))

    def check_ready(self):
        """Raises NotReady with the cashier's text unless Nilo takes sales now."""
        status = self.status()
        text = cashier_text(status)
        state = status.get("Durum") if status else None
        if state not in SENDING_STATES or text != CASHIER_TEXTS[state]:
            raise NotReady(text)

    def send(self, sale_bytes):
        """Hands the sale over; returns its file name, the key to its answer."""
        self.check_ready()
        base = "satis-%s-%s" % (datetime.datetime.now().strftime("%Y%m%d%H%M%S"), uuid.uuid4().hex[:8])
        temporary, name = base + ".tmp", base + ".xml"  # no ".xml" in the temporary name
        with open(self.path(temporary), "wb") as f:
            f.write(sale_bytes)
            f.flush()
            os.fsync(f.fileno())
        os.rename(self.path(temporary), self.path(name))  # one step: Nilo sees all or nothing
        return name

    def answer(self, name):
        """The answer to the sale file `name` once it is there, else None. Removes what it read."""
        if os.path.exists(self.path(name)):
            return None  # Nilo has the sale, or it waits its turn
        base = name[: name.rfind(".")]
        done, fail = self.path(base + ".done"), self.path(base + ".fail")
        keys = read_keys(done)
        if keys is not None:
            if "ZNo" not in keys or "FNo" not in keys:
                return None  # caught between the rename and the write: look again
            os.remove(done)
            return Answer(True, zno=int(keys["ZNo"]), fno=int(keys["FNo"]))
        if os.path.exists(fail):
            # The reason file is written before the .fail appears.
            reason = read_keys(fail + ".txt") or {}
            for leftover in (fail, fail + ".txt"):
                if os.path.exists(leftover):
                    os.remove(leftover)
            return Answer(False, code=reason.get("Kod"), message=reason.get("Mesaj", "Satış reddedildi"),
                          permanent=reason.get("Kalici") == "1")
        return None  # the .xml just went: the answer follows at once

    def wait(self, name, on_waiting=print, timeout=300.0, poll=0.25):
        """Waits for the answer; tells the cashier what Nilo waits for. None when time ran out:
        the sale is still Nilo's, wait again later, never send it again."""
        deadline = time.monotonic() + timeout
        told = None
        while time.monotonic() < deadline:
            answer = self.answer(name)
            if answer is not None:
                return answer
            text = cashier_text(self.status())
            if text != told and text not in (CASHIER_TEXTS["HAZIR"], CASHIER_TEXTS["FIS_YAZDIRILIYOR"]):
                on_waiting(text)
                told = text
            time.sleep(poll)
        return None


def main(argv):
    if len(argv) != 3:
        print("usage: python3 nilo_client.py DATA_FOLDER SALE.xml", file=sys.stderr)
        return 2
    client = NiloClient(argv[1])
    with open(argv[2], "rb") as f:
        sale = f.read()
    try:
        name = client.send(sale)
    except NotReady as not_ready:
        print("HAZIR DEĞİL: %s" % not_ready)
        return 2
    answer = client.wait(name, on_waiting=lambda text: print("BEKLENİYOR: " + text, flush=True))
    if answer is None:
        print("YANIT YOK: %s hâlâ Nilo'da; yeniden göndermeyin" % name)
        return 3
    if answer.printed:
        print("BASILDI: ZNo=%d FNo=%d" % (answer.zno, answer.fno))
        return 0
    print("BASILMADI: Kod=%s Mesaj=%s Kalici=%d" % (answer.code, answer.message, answer.permanent))
    return 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
