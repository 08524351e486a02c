// Hands one sale to Nilo ÖKC Sync and reads its answer: an example to copy.
//
// One file, C# 5 (builds with the compiler of .NET Framework 4 and with Mono's mcs):
//   C:\Windows\Microsoft.NET\Framework\v4.0.30319\csc.exe NiloClient.cs
//   mcs NiloClient.cs
// Usage: NiloClient.exe DATA_FOLDER SALE.xml
//
// DATA_FOLDER is Nilo's data folder: the folder of Nilo.exe + COMPUTERNAME.USERNAME, for example
// C:\Kasa\Sync\KASA1.kasiyer. Exit status: 0 printed, 1 not printed (refused), 2 Nilo not ready
// (nothing sent), 3 still waiting for the answer (the sale stays with Nilo: never send it again).
//
// The rules it follows (docs/sale-file.md):
//   * send only while NiloOKC.status says HAZIR (or FIS_YAZDIRILIYOR) and is fresh;
//   * write the sale under a name without ".xml", then rename it: Nilo never sees half a file;
//   * a unique name per sale, never reused before its answer;
//   * while the .xml is still in the folder, Nilo has the sale: wait, never send it again;
//   * read .done, .fail.txt and the status file by key, in Windows-1254;
//   * remove the answer files once read.
using System;
using System.Collections.Generic;
using System.Diagnostics;
using System.Globalization;
using System.IO;
using System.Text;
using System.Threading;

namespace Nilo.Example
{
    // Nilo cannot take a sale now; the message is for the cashier. Nothing was sent.
    public class NotReadyException : Exception
    {
        public NotReadyException(string cashierText) : base(cashierText) { }
    }

    // Nilo's answer to one sale.
    public class NiloAnswer
    {
        public bool Printed;     // true: the register completed a new receipt
        public int ZNo, FNo;     // that receipt's Z and receipt number
        public string Code;      // on refusal: FILE_REFUSED, DEVICE_REFUSED, ...
        public string Message;   // on refusal: the Turkish text for the cashier
        // On refusal: the same file would fail again (correct it, do not resend it); false when a
        // fault of the moment is likely. Either way no receipt was completed (TekrarDenenebilir=1).
        public bool Permanent;
    }

    public class NiloClient
    {
        // Nilo writes its answers in the ANSI code page of a Turkish Windows.
        static readonly Encoding Cp1254 = Encoding.GetEncoding(1254);
        const string StatusFile = "NiloOKC.status";
        // Nilo rewrites its status at least once a minute; older than this, it is not running.
        static readonly TimeSpan StatusMaxAge = TimeSpan.FromMinutes(3);
        const string NotRunning = "Nilo çalışmıyor. Nilo'yu başlatın; bekleyen satışı yeniden göndermeyin.";
        const string Ready = "Yazarkasa hazır.";
        const string Printing = "Fiş yazdırılıyor...";

        // What the cashier is told, by the status file's Durum value.
        static readonly Dictionary<string, string> CashierTexts = new Dictionary<string, string>
        {
            { "HAZIR", Ready },
            { "BASLIYOR", "Nilo açılıyor, yazarkasaya bağlanıyor. Biraz bekleyin." },
            { "ESLESMEDI", "Nilo yazarkasaya bağlanamadı. Nilo ekranında ÖKC SYNC düğmesine basın; " +
                           "olmazsa teknik servisi arayın." },
            { "FIS_YAZDIRILIYOR", Printing },
            { "OKC_BEKLENIYOR", "Yazarkasanın yanıtı bekleniyor. Satışı yeniden göndermeyin." },
            { "OPERATOR_BEKLENIYOR", "Nilo ekranındaki soruyu yanıtlayın: fiş çıktı mı? Rulodaki Z ve fiş " +
                                     "numarasına bakın. Satışı yeniden göndermeyin." },
            { "RAPOR_VEYA_KISIM_AKTARIMI", "Yazarkasada rapor ya da kısım aktarımı sürüyor. Biraz bekleyin." },
            { "KAPANDI", "Nilo kapalı. Nilo'yu başlatın." },
            { "VERI_KLASORU_OKUNAMIYOR", "Nilo satış klasörünü okuyamıyor (ağ sürücüsü ya da izin). " +
                                         "Teknik servisi arayın." },
            { "SATIS_KAYDI_BOZUK", "Nilo ekranındaki soruları yanıtlayın: bekleyen satışların fişi çıktı mı? " +
                                   "Rulodaki Z ve fiş numarasına bakın." },
            { "CEVAP_YAZILAMADI", "Nilo bir satışın yanıtını henüz yazamadı, yeniden deniyor. Satışı yeniden " +
                                  "göndermeyin." },
        };

        readonly string folder;

        public NiloClient(string dataFolder) { folder = dataFolder; }

        string PathOf(string name) { return Path.Combine(folder, name); }

        // Key=value lines of one of Nilo's files; null when the file is not there.
        static Dictionary<string, string> ReadKeys(string path)
        {
            string text;
            try { text = File.ReadAllText(path, Cp1254); }
            catch (FileNotFoundException) { return null; }
            catch (DirectoryNotFoundException) { return null; }  // the folder is not reachable now
            var keys = new Dictionary<string, string>();
            foreach (string line in text.Split(new[] { "\r\n", "\n", "\r" }, StringSplitOptions.None))
            {
                int at = line.IndexOf('=');
                if (at > 0 && !keys.ContainsKey(line.Substring(0, at))) keys[line.Substring(0, at)] = line.Substring(at + 1);
            }
            return keys;
        }

        static string Key(Dictionary<string, string> keys, string key)
        {
            string value;
            return keys != null && keys.TryGetValue(key, out value) ? value : null;
        }

        public Dictionary<string, string> Status() { return ReadKeys(PathOf(StatusFile)); }

        // The status file as a sentence for the cashier.
        public static string CashierText(Dictionary<string, string> status)
        {
            if (status == null) return NotRunning;
            string state = Key(status, "Durum") ?? "";
            DateTime written;
            if (!DateTime.TryParseExact(Key(status, "YazmaZamani") ?? "", "yyyy-MM-dd HH:mm:ss",
                                        CultureInfo.InvariantCulture, DateTimeStyles.None, out written))
                return NotRunning;
            if (state != "KAPANDI" && DateTime.Now - written > StatusMaxAge) return NotRunning;
            string text;
            return CashierTexts.TryGetValue(state, out text) ? text : "Nilo'nun durumu: " + state;
        }

        // Throws NotReadyException with the cashier's text unless Nilo takes sales now.
        public void CheckReady()
        {
            var status = Status();
            string text = CashierText(status);
            // Ready, or printing the sale before (the new one waits its turn; right after an
            // answer the status may still say so for a moment).
            string state = Key(status, "Durum");
            bool sending = (state == "HAZIR" && text == Ready) || (state == "FIS_YAZDIRILIYOR" && text == Printing);
            if (!sending) throw new NotReadyException(text);
        }

        // Hands the sale over; returns its file name, the key to its answer.
        public string Send(byte[] sale)
        {
            CheckReady();
            string baseName = "satis-" + DateTime.Now.ToString("yyyyMMddHHmmss", CultureInfo.InvariantCulture) + "-" +
                              Guid.NewGuid().ToString("N").Substring(0, 8);
            string temporary = baseName + ".tmp", name = baseName + ".xml";  // no ".xml" in the temporary name
            using (var stream = new FileStream(PathOf(temporary), FileMode.CreateNew, FileAccess.Write))
            {
                stream.Write(sale, 0, sale.Length);
                stream.Flush(true);
            }
            File.Move(PathOf(temporary), PathOf(name));  // one step: Nilo sees all or nothing
            return name;
        }

        // The answer to the sale file `name` once it is there, else null. Removes what it read.
        public NiloAnswer Answer(string name)
        {
            if (File.Exists(PathOf(name))) return null;  // Nilo has the sale, or it waits its turn
            string baseName = name.Substring(0, name.LastIndexOf('.'));
            string done = PathOf(baseName + ".done"), fail = PathOf(baseName + ".fail");
            var keys = ReadKeys(done);
            if (keys != null)
            {
                if (Key(keys, "ZNo") == null || Key(keys, "FNo") == null) return null;  // look again
                File.Delete(done);
                return new NiloAnswer
                {
                    Printed = true,
                    ZNo = int.Parse(keys["ZNo"], CultureInfo.InvariantCulture),
                    FNo = int.Parse(keys["FNo"], CultureInfo.InvariantCulture),
                };
            }
            if (File.Exists(fail))
            {
                // The reason file is written before the .fail appears.
                var reason = ReadKeys(fail + ".txt");
                File.Delete(fail);
                File.Delete(fail + ".txt");  // no error when it is not there
                return new NiloAnswer
                {
                    Printed = false,
                    Code = Key(reason, "Kod"),
                    Message = Key(reason, "Mesaj") ?? "Satış reddedildi",
                    Permanent = Key(reason, "Kalici") == "1",
                };
            }
            return null;  // the .xml just went: the answer follows at once
        }

        // Waits for the answer; tells the cashier what Nilo waits for. Null when time ran out: the
        // sale is still Nilo's, wait again later, never send it again.
        public NiloAnswer Wait(string name, Action<string> onWaiting, TimeSpan timeout)
        {
            var clock = Stopwatch.StartNew();
            string told = null;
            while (clock.Elapsed < timeout)
            {
                NiloAnswer answer = Answer(name);
                if (answer != null) return answer;
                string text = CashierText(Status());
                if (text != told && text != Ready && text != Printing)
                {
                    onWaiting(text);
                    told = text;
                }
                Thread.Sleep(250);
            }
            return null;
        }
    }

    static class Program
    {
        static int Main(string[] args)
        {
            // The answers are Turkish: UTF-8 on a pipe or a file, whatever the console's code page.
            Console.OutputEncoding = new UTF8Encoding(false);
            if (args.Length != 2)
            {
                Console.Error.WriteLine("usage: NiloClient.exe DATA_FOLDER SALE.xml");
                return 2;
            }
            var client = new NiloClient(args[0]);
            string name;
            try { name = client.Send(File.ReadAllBytes(args[1])); }
            catch (NotReadyException notReady)
            {
                Console.WriteLine("HAZIR DEĞİL: " + notReady.Message);
                return 2;
            }
            NiloAnswer answer = client.Wait(name, text => Console.WriteLine("BEKLENİYOR: " + text),
                                            TimeSpan.FromMinutes(5));
            if (answer == null)
            {
                Console.WriteLine("YANIT YOK: " + name + " hâlâ Nilo'da; yeniden göndermeyin");
                return 3;
            }
            if (answer.Printed)
            {
                Console.WriteLine("BASILDI: ZNo=" + answer.ZNo + " FNo=" + answer.FNo);
                return 0;
            }
            Console.WriteLine("BASILMADI: Kod=" + answer.Code + " Mesaj=" + answer.Message + " Kalici=" +
                              (answer.Permanent ? 1 : 0));
            return 1;
        }
    }
}
