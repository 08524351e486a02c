"""The Python example client where the real program is slow to show it: the states it must not
send in, the waiting texts, and that a sale still in the folder is never sent again."""
import datetime
import os
import sys
import tempfile
import unittest

sys.dont_write_bytecode = True  # nothing left beside the example
sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "examples", "clients"))
import nilo_client  # noqa: E402


def write_status(folder, state, age=datetime.timedelta(0)):
    written = (datetime.datetime.now() - age).strftime("%Y-%m-%d %H:%M:%S")
    with open(os.path.join(folder, "NiloOKC.status"), "wb") as f:
        f.write(("Surum=1.0.0.1\r\nDurum=%s\r\nYazmaZamani=%s\r\n" % (state, written)).encode("cp1254"))


class ClientTest(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.folder = self.tmp.name
        self.client = nilo_client.NiloClient(self.folder)

    def tearDown(self):
        self.tmp.cleanup()

    def test_sends_only_while_ready_and_fresh(self):
        cases = [
            ("HAZIR", datetime.timedelta(0), None),
            ("FIS_YAZDIRILIYOR", datetime.timedelta(0), None),  # the new sale waits its turn
            ("FIS_YAZDIRILIYOR", datetime.timedelta(minutes=10), "Nilo çalışmıyor"),
            ("HAZIR", datetime.timedelta(minutes=10), "Nilo çalışmıyor"),
            ("ESLESMEDI", datetime.timedelta(0), "Nilo yazarkasaya bağlanamadı"),
            ("OPERATOR_BEKLENIYOR", datetime.timedelta(0), "Nilo ekranındaki soruyu yanıtlayın"),
            ("KAPANDI", datetime.timedelta(hours=5), "Nilo kapalı"),
            ("BASLIYOR", datetime.timedelta(0), "Nilo açılıyor"),
        ]
        for state, age, refusal in cases:
            with self.subTest(state=state, age=age):
                for name in os.listdir(self.folder):
                    os.remove(os.path.join(self.folder, name))
                write_status(self.folder, state, age)
                if refusal is None:
                    name = self.client.send(b"<satis/>")
                    self.assertTrue(name.endswith(".xml"))
                    self.assertEqual(sorted(os.listdir(self.folder)), sorted(["NiloOKC.status", name]))
                else:
                    with self.assertRaises(nilo_client.NotReady) as raised:
                        self.client.send(b"<satis/>")
                    self.assertTrue(str(raised.exception).startswith(refusal), str(raised.exception))
                    self.assertEqual(os.listdir(self.folder), ["NiloOKC.status"])
        os.remove(os.path.join(self.folder, "NiloOKC.status"))
        with self.assertRaises(nilo_client.NotReady):
            self.client.send(b"<satis/>")

    def test_waits_telling_the_cashier_and_never_sends_again(self):
        write_status(self.folder, "HAZIR")
        name = self.client.send(b"<satis>1</satis>")
        write_status(self.folder, "OPERATOR_BEKLENIYOR")
        told = []
        self.assertIsNone(self.client.wait(name, on_waiting=told.append, timeout=0.6, poll=0.05))
        self.assertEqual(len(told), 1)
        self.assertIn("fiş çıktı mı?", told[0])
        # The sale is still Nilo's: the same single file, untouched.
        self.assertEqual(sorted(os.listdir(self.folder)), sorted(["NiloOKC.status", name]))
        with open(os.path.join(self.folder, name), "rb") as f:
            self.assertEqual(f.read(), b"<satis>1</satis>")

    def test_answers_are_read_by_key_and_removed(self):
        base = "satis-1"
        # A .done caught before its lines are written is no answer yet.
        with open(os.path.join(self.folder, base + ".done"), "wb") as f:
            f.write(b"")
        self.assertIsNone(self.client.answer(base + ".xml"))
        with open(os.path.join(self.folder, base + ".done"), "wb") as f:
            f.write("Yazdırma işlemi başarılı...\r\nFNo=17\r\nZNo=3\r\n".encode("cp1254"))
        answer = self.client.answer(base + ".xml")
        self.assertEqual((answer.printed, answer.zno, answer.fno), (True, 3, 17))
        self.assertEqual(os.listdir(self.folder), [])

        with open(os.path.join(self.folder, base + ".fail"), "wb") as f:
            f.write(b"<satis/>")
        with open(os.path.join(self.folder, base + ".fail.txt"), "wb") as f:
            f.write("Kod=DEVICE_REFUSED\r\nOkcKodu=-12\r\nMesaj=Kağıt bitti\r\nTekrarDenenebilir=1\r\nKalici=0\r\n".encode("cp1254"))
        answer = self.client.answer(base + ".xml")
        self.assertEqual((answer.printed, answer.code, answer.message, answer.permanent),
                         (False, "DEVICE_REFUSED", "Kağıt bitti", False))
        self.assertEqual(os.listdir(self.folder), [])


if __name__ == "__main__":
    unittest.main()
