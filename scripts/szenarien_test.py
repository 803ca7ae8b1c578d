#!/usr/bin/env python3
# Scenarios of two workstations on one data folder that the soak run leaves to chance, each run
# once with the real programs: one protocol opened on both workstations, a protocol deleted on
# one while the other edits it, new protocols and titles made on both at once, editors killed in
# the middle of a save and browsers in the middle of an action, the overview program killed while
# it loads, an editor or the overview killed while the overview is held up in a save, a
# workstation losing power after a save that the measure's lock held off or with a change kept in
# its working copy, a lock stamped ahead by another clock, an editor whose lock stopped being
# touched, a master-data lock left by a crash, and two workstations converting one old measure
# file at once. After each scenario: every measure file whole, no protocol twice, the last
# acknowledged save there, and a lock of a killed program keeps nobody out for good.
#
#   python3 scripts/szenarien_test.py [build=build] [scenario ...]
#
# Works in a fresh folder under /tmp (kept, named at the end). Exit status 1 when a check failed.
import os, sys, subprocess, time, signal, glob, re, tempfile, threading

from lor_arbeitsplatz import fenster, lies_datei, programm_ordner, sende

HIER = os.path.dirname(os.path.abspath(__file__))
BUILD = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HIER, '..', 'build')
NUR = set(sys.argv[2:])
VERFALL_MS = 6000  # another machine's lock counts as left behind after this long untouched
ROOT = tempfile.mkdtemp(prefix='lor_szenarien_')
PROG, DATA, MASS, LOCK = programm_ordner(ROOT, BUILD)
FEHLER = []


def log(*a):
    print(time.strftime('%H:%M:%S ') + ' '.join(str(x) for x in a), flush=True)


def fehler(*a):
    log('FEHLER', *a)
    FEHLER.append(' '.join(str(x) for x in a))


def pruefe(bedingung, *a):
    if not bedingung:
        fehler(*a)
    return bedingung


def warte(bedingung, sekunden=20):
    ende = time.time() + sekunden
    while time.time() < ende:
        r = bedingung()
        if r:
            return r
        time.sleep(0.05)
    return None


def lebt(pid):
    try:
        os.kill(pid, 0)
    except OSError:
        return False
    try:  # a zombie of a child of ours counts as ended
        return open('/proc/%d/stat' % pid).read().split(')')[1].split()[0] != 'Z'
    except OSError:
        return False


# --- measure files ------------------------------------------------------------------------------

def stand(pfad):
    """{id: [protocol text]}, [(title id, name)], whole"""
    recs, ganz = lies_datei(pfad)
    prot = {}
    titel = []
    for typ, flag, t in recs or []:
        if flag:
            continue
        if typ == 1:
            m = re.search(r' ID="([^"]*)"', t)
            if m:
                prot.setdefault(m.group(1), []).append(t)
        elif typ == 3:
            titel = re.findall(r'<titel>([^|<]*)\|([^|<]*)\|', t)
    return prot, titel, ganz


def protokollnummer(text):
    m = re.search(r'<daten_allgemein>(.*?)</daten_allgemein>', text, re.S)
    felder = re.findall(r'\{([^{}]*)\}', m.group(1)) if m else []
    return felder[1].split('|')[8] if len(felder) > 1 and len(felder[1].split('|')) > 8 else ''


def alle_ganz(wann):
    for f in sorted(glob.glob(os.path.join(MASS, '*.lor'))):
        prot, titel, ganz = stand(f)
        pruefe(ganz, wann, os.path.basename(f), 'is not whole')
        for pid, texte in prot.items():
            pruefe(len(texte) == 1, wann, os.path.basename(f), pid, 'has', len(texte), 'live records')
        ids = [t[0] for t in titel]
        pruefe(len(ids) == len(set(ids)), wann, os.path.basename(f), 'title id twice', ids)


# --- workstations -------------------------------------------------------------------------------

class Platz:
    def __init__(self, name):
        self.name = name
        self.wurzel = os.path.join(ROOT, name)
        self.run = os.path.join(self.wurzel, 'run')
        os.makedirs(self.run)
        os.chmod(self.run, 0o700)
        os.makedirs(os.path.join(self.wurzel, 'config'))
        self.env = dict(os.environ)
        self.env.update({'LOR_TEST_DRIVER': '1', 'LOR_TEST_COMPUTERNAME': name, 'XDG_RUNTIME_DIR': self.run,
                         'XDG_CONFIG_HOME': os.path.join(self.wurzel, 'config'), 'QT_QPA_PLATFORM': 'offscreen',
                         'LOR_TEST_SPERRE_VERFALL_MS': str(VERFALL_MS), 'LOR_TEST_SPERRE_BERUEHREN_MS': '500',
                         'LANG': 'de_DE.UTF-8'})
        self.errlog = os.path.join(self.wurzel, 'stderr.log')
        self.proc = None

    def stderr(self):
        return open(self.errlog, encoding='cp1252', errors='replace').read() if os.path.exists(self.errlog) else ''

    def treiber(self, prog, pid=None, ausser=()):
        for w in fenster(self.run):
            if w.get('class') == 'lor_test_driver' and w.get('title') == prog and w['pid'] not in ausser and \
                    (pid is None or w['pid'] == pid) and lebt(w['pid']):
                return w
        return None

    def pids(self, prog):
        return {w['pid'] for w in fenster(self.run) if w.get('title') == prog and w.get('class') == 'lor_test_driver'
                and lebt(w['pid'])}

    def starte(self, warten=True):
        err = open(self.errlog, 'a')
        err.write('=== start %s\n' % time.strftime('%H:%M:%S'))
        err.flush()
        self.proc = subprocess.Popen([os.path.join(PROG, 'lor')], env=self.env, stdout=err, stderr=err, cwd=PROG)
        if warten and not warte(lambda: self.treiber('lor', self.proc.pid) or self.proc.poll() is not None, 40):
            fehler(self.name, 'lor did not start')
        return self.proc

    def befehl(self, text, prog='lor', pid=None, timeout=60):
        w = self.treiber(prog, pid if pid else (self.proc.pid if prog == 'lor' else None))
        return sende(w['sock'], text, timeout) if w else None

    def laufid(self, row):
        d = os.path.join(self.wurzel, 'laufid')
        if self.befehl('laufid %d %s' % (row, d)) != 1:
            return None, None
        z = open(d, encoding='cp1252').read().split('\n')
        return z[0], z[1]

    def zeile(self, datei):
        for row in range(40):
            mid, name = self.laufid(row)
            if name is None:
                return None
            if name == datei:
                return row
        return None

    def browser(self, datei, meldung=False):
        """lor1 of this workstation on the measure file: its pid; with meldung, the refusal is
        expected and None returned"""
        alt = self.pids('lor1')
        r = self.befehl('befehl %d 104' % self.zeile(datei))
        if meldung:
            pruefe(r == 0 and not self.treiber('lor1', ausser=alt), self.name, 'protocol overview of', datei,
                   'not refused')
            return None
        w = warte(lambda: self.treiber('lor1', ausser=alt), 30)
        if not w:
            fehler(self.name, 'no protocol overview of', datei, 'answer', r)
            return None
        return w['pid']

    def editor_neu(self, lor1, pruefart='1011'):
        alt = self.pids('lor2')
        if self.befehl('neues_protokoll ' + pruefart, 'lor1', lor1) != 1:
            fehler(self.name, 'new protocol not started')
            return None
        w = warte(lambda: self.treiber('lor2', ausser=alt), 30)
        return w['pid'] if w else None

    def editor_oeffnen(self, lor1, pid, warten=True):
        """the editor's pid, or None when none came up"""
        alt = self.pids('lor2')
        r = self.befehl('oeffnen ' + pid, 'lor1', lor1)
        if not warten:
            return r
        w = warte(lambda: self.treiber('lor2', ausser=alt), 8)
        return w['pid'] if w else None

    def schliesse(self, prog, pid):
        """closed as by its close box; killed when it does not end"""
        self.befehl('schliessen', prog, pid)
        if not warte(lambda: not lebt(pid), 20):
            fehler(self.name, prog, pid, 'did not close')
            self.toete(pid)

    def beende(self):
        for prog in ('lor2', 'lor1'):
            for pid in self.pids(prog):
                self.schliesse(prog, pid)
        if self.proc and self.proc.poll() is None:
            self.befehl('beenden', timeout=30)
            try:
                self.proc.wait(30)
            except subprocess.TimeoutExpired:
                fehler(self.name, 'lor did not end')
                self.proc.kill()
                self.proc.wait()

    def toete(self, pid=None):
        if pid is None:
            if self.proc and self.proc.poll() is None:
                self.proc.kill()
                self.proc.wait()
        else:
            try:
                os.kill(pid, signal.SIGKILL)
            except OSError:
                pass
            warte(lambda: not lebt(pid), 10)


def messungs_feld(platz, lor2, text):
    return platz.befehl('feld 0 40201 ' + text, 'lor2', lor2) == 1


def wassergehalt(datei):
    prot, _, _ = stand(os.path.join(MASS, datei))
    return sorted(i for i, t in prot.items() if 'pruefart_ID="1011"' in t[0])


def protokoll_text(datei, pid):
    prot, _, _ = stand(os.path.join(MASS, datei))
    return prot.get(pid, [None])[0]


def sperre(pid):
    try:
        return open(os.path.join(LOCK, 'p', pid), 'rb').read().decode('cp1252')
    except OSError:
        return None


# --- scenarios ----------------------------------------------------------------------------------

A = B = None
DATEI = None


def szenario_gleiches_protokoll():
    """one protocol: B is kept out while A's editor has it, and let in once that editor died"""
    pid = wassergehalt(DATEI)[0]
    l1a = A.browser(DATEI)
    B.browser(DATEI, meldung=True)  # one workstation browses a measure at a time
    l2a = A.editor_oeffnen(l1a, pid)
    if not pruefe(l2a, 'A: no editor for', pid):
        return
    # A's browser dies, its editor stays: B is let in once the browser's lock has aged
    A.toete(l1a)
    B.browser(DATEI, meldung=True)
    time.sleep(VERFALL_MS / 1000 + 1)
    l1b = B.browser(DATEI)
    if not l1b:
        return
    time.sleep(2)
    pruefe(not B.editor_oeffnen(l1b, pid), 'B: a second editor runs on', pid, 'beside the one of A')
    pruefe(B.befehl('loeschen ' + pid, 'lor1', l1b) != 1, 'B: deleted a protocol that A edits')
    pruefe(B.befehl('nummer %s 0077' % pid, 'lor1', l1b) != 1, 'B: renumbered a protocol that A edits')
    pruefe(protokoll_text(DATEI, pid) is not None, 'protocol gone while A edits it')
    # A's save arrives
    pruefe(messungs_feld(A, l2a, 'von A'), 'A: field not typed')
    r = A.befehl('ueberschreiben', 'lor2', l2a)
    pruefe(r == 1, 'A: save answered', r)
    pruefe('von A' in (protokoll_text(DATEI, pid) or ''), 'A: acknowledged save not in the file')
    # A's editor dies: B is let in once its lock has aged, and not before
    A.toete(l2a)
    pruefe(sperre(pid) is not None, 'the killed editor left no lock (expected one)')
    time.sleep(1)
    t0 = time.time()
    l2b = B.editor_oeffnen(l1b, pid)
    if l2b and time.time() - t0 < VERFALL_MS / 1000 - 3:
        fehler('B: editor started at once on a lock of another machine')
    if not l2b:
        time.sleep(VERFALL_MS / 1000 + 1)
        l2b = B.editor_oeffnen(l1b, pid)
    if not pruefe(l2b, 'B: the dead editor of A keeps the protocol locked'):
        return
    pruefe('[computer=%s]' % B.name in (sperre(pid) or ''), 'B: lock not taken over', sperre(pid))
    pruefe(messungs_feld(B, l2b, 'von B'), 'B: field not typed')
    r = B.befehl('ueberschreiben', 'lor2', l2b)
    pruefe(r == 1, 'B: save answered', r)
    pruefe('von B' in (protokoll_text(DATEI, pid) or ''), 'B: acknowledged save not in the file')
    B.schliesse('lor2', l2b)
    pruefe(sperre(pid) is None, 'B: lock left after its editor ended', sperre(pid))


def szenario_neue_protokolle_verwaist():
    """A's editor of a new protocol outlives its browser while B creates protocols: numbers unique"""
    l1a = A.browser(DATEI)
    l2a = A.editor_neu(l1a)
    A.schliesse('lor1', l1a)  # its editor stays open
    l1b = B.browser(DATEI)
    for i in range(2):
        l2 = B.editor_neu(l1b)
        if l2:
            messungs_feld(B, l2, 'B neu %d' % i)
            pruefe(B.befehl('speichern', 'lor2', l2) == 1, 'B: new protocol not saved')
            B.schliesse('lor2', l2)
    if l2a:
        messungs_feld(A, l2a, 'A verwaist')
        r = A.befehl('speichern', 'lor2', l2a)
        log('A saves its new protocol after B saved two: answer', r)
    prot, _, _ = stand(os.path.join(MASS, DATEI))
    nummern = [protokollnummer(t[0]) for t in prot.values() if 'pruefart_ID="1011"' in t[0]]
    doppelt = sorted({n for n in nummern if n and nummern.count(n) > 1})
    pruefe(not doppelt, 'protocol numbers given twice in one measure:', doppelt, nummern)


def titel_befehl(p, tag):
    return p.befehl('befehl %d 32803\tdt1055=Titel %s;c1' % (p.zeile(DATEI), tag))


def titel_da(tag):
    return [t[1] for t in stand(os.path.join(MASS, DATEI))[1]].count('Titel ' + tag)


def szenario_titel_und_massnahmen():
    """title commands and new measures from two workstations: refused while the other runs, let
    in when it ended"""
    antworten = {}
    ta = threading.Thread(target=lambda: antworten.__setitem__('A', titel_befehl(A, 'A1')))
    tb = threading.Thread(target=lambda: antworten.__setitem__('B', titel_befehl(B, 'B1')))
    ta.start(); tb.start(); ta.join(); tb.join()
    for tag in ('A', 'B'):
        pruefe((antworten[tag] == 1) == (titel_da(tag + '1') == 1), 'title', tag, 'answered', antworten[tag],
               'in file', titel_da(tag + '1'))
    for p in (A, B):
        pruefe('netzwerkweit kein weiteres Lor-Programm' in p.stderr(), p.name, 'no refusal naming the other')
    vorher = set(os.listdir(MASS))
    pruefe(A.befehl('befehl 0 101\tdt1086=Gleichzeitig;t1103=4711;c1') != 1, 'A: measure created while B runs')
    B.beende()
    pruefe(titel_befehl(A, 'A2') == 1 and titel_da('A2') == 1, 'A alone: title not added')
    pruefe(A.befehl('befehl 0 101\tdt1086=Gleichzeitig;t1103=4711;c1') == 1, 'A alone: measure not created')
    neu = sorted(f for f in set(os.listdir(MASS)) - vorher if f.endswith('.lor'))
    pruefe(len(neu) == 1 and stand(os.path.join(MASS, neu[0]))[2], 'new measure files', neu)
    # A's overview program dies: its main lock keeps B's structural commands off (it names A)
    # as long as A could still be touching it, and no longer once it has aged
    A.toete()
    getoetet = time.time()
    B.starte()
    if time.time() - getoetet < VERFALL_MS / 1000 - 2:
        pruefe(titel_befehl(B, 'B2') != 1 and titel_da('B2') == 0, 'B: title added beside the fresh main lock of A')
    warte(lambda: time.time() > getoetet + VERFALL_MS / 1000 + 1, 40)
    pruefe(titel_befehl(B, 'B3') == 1 and titel_da('B3') == 1, 'B: still kept off by the aged main lock of A')
    # A's next start takes its lock over; while A runs B is kept off again
    A.starte()
    pruefe(titel_befehl(B, 'B4') != 1 and titel_da('B4') == 0, 'B: title added while A runs again')
    A.beende()
    pruefe(titel_befehl(B, 'B5') == 1 and titel_da('B5') == 1, 'B: still kept off after A ended')


def szenario_editor_getoetet():
    """lor2 killed in the middle of saves: the last acknowledged save is there; the lock goes"""
    pid = wassergehalt(DATEI)[0]
    l1a = A.browser(DATEI)
    letzte = None
    for runde in range(6):
        l2 = A.editor_oeffnen(l1a, pid)
        if not pruefe(l2, 'A: the killed editor of round', runde - 1, 'keeps the protocol locked'):
            break
        text = 'Runde %d' % runde
        messungs_feld(A, l2, text)
        threading.Timer(0.05 * runde, lambda: A.toete(l2)).start()
        r = A.befehl('ueberschreiben', 'lor2', l2)
        warte(lambda: not lebt(l2))
        if r == 1:
            letzte = text
        jetzt = protokoll_text(DATEI, pid) or ''
        if letzte:
            pruefe(letzte in jetzt or any('Runde %d' % k in jetzt for k in range(runde + 1)),
                   'acknowledged', letzte, 'not in the file')
        alle_ganz('editor killed, round %d' % runde)
    A.beende()


def szenario_browser_getoetet():
    """lor1 killed right after a delete: the measure whole, the protocol deleted or not, never half"""
    for runde in range(3):
        l1 = A.browser(DATEI)
        ids = wassergehalt(DATEI)
        if not ids:
            break
        threading.Timer(0.02 * runde, lambda: A.toete(l1)).start()
        A.befehl('loeschen ' + ids[-1], 'lor1', l1)
        warte(lambda: not lebt(l1))
        alle_ganz('browser killed, round %d' % runde)
    # the browser left its lock: the next one opens
    pruefe(A.browser(DATEI), 'no browser after the killed one')
    A.beende()


def szenario_import_waehrend_speichern():
    """B copies every protocol of A's measure into another measure while A saves one of them"""
    andere = sorted(os.path.basename(f) for f in glob.glob(os.path.join(MASS, '*.lor')))[1]
    pid = wassergehalt(DATEI)[0]
    l1a = A.browser(DATEI)
    l2a = A.editor_oeffnen(l1a, pid)
    l1b = B.browser(andere)
    if not pruefe(l2a and l1b, 'no editor or browser'):
        return
    anzahl = len(stand(os.path.join(MASS, DATEI))[0])
    vorher = set(stand(os.path.join(MASS, andere))[0])
    gespeichert = []

    def speichere():
        for i in range(3):
            messungs_feld(A, l2a, 'beim Import %d' % i)
            if A.befehl('ueberschreiben', 'lor2', l2a) == 1:
                gespeichert.append(i)

    t = threading.Thread(target=speichere)
    t.start()
    r = B.befehl('importieren ' + os.path.join(MASS, DATEI), 'lor1', l1b, timeout=120)
    t.join()
    nachher = stand(os.path.join(MASS, andere))[0]
    neu = set(nachher) - vorher
    pruefe(r == anzahl and len(neu) == anzahl, 'import answered', r, 'new protocols', len(neu), 'of', anzahl)
    if gespeichert:
        pruefe('beim Import %d' % gespeichert[-1] in (protokoll_text(DATEI, pid) or ''), 'A: last save not in the file')


def alte_massnahme(pfad, anzahl, kennung='070512101500'):
    with open(pfad, 'w', encoding='cp1252', newline='\r\n') as f:
        f.write(('<?xml version="1.0" encoding="ISO-8859-1"?>\n<massnahme>\n<ID>%s</ID>\n'
                 '<bezeichnung>Alte Ma\xdfnahme</bezeichnung>\n<protNrPraefix>0815</protNrPraefix>\n'
                 '<titel_liste><titel>T1|Damm|1|</titel></titel_liste>\n<protokolle>\n') % kennung)
        for i in range(anzahl):
            f.write('<protokoll version="0.0.2" ID="ALT%06d" titel_ID="T1" pruefart_ID="1011" pruefart_VER="0">'
                    '<daten><daten_allgemein>{|Wassergehalt}{alt %d||||||||%04d-WG|20070512|||}</daten_allgemein>'
                    '<daten_speziell>{}{}{}</daten_speziell><daten_messungen /></daten></protokoll>\n' % (i, i, i % 9999))
        f.write('</protokolle>\n</massnahme>\n')


def szenario_lor_getoetet_beim_laden():
    """lor killed while it converts an old measure file and loads the measures; the next start
    lists every measure once, the old one with all its protocols"""
    A.beende()
    B.beende()
    alt = os.path.join(MASS, 'Altbau.m.xml')
    alte_massnahme(alt, 20000)
    for verzug in (0.05, 0.15, 0.3, 0.5, 0.8, 1.2):
        A.starte(warten=False)
        time.sleep(verzug)
        A.toete()
        alle_ganz('lor killed at %.2f s' % verzug)
        neu = [f for f in os.listdir(MASS) if f.startswith('Altbau') and f.endswith('.lor')]
        pruefe(len(neu) <= 1, 'the old measure converted twice:', neu)
        pruefe(os.path.exists(alt) or neu, 'the old measure file gone without a new one')
    A.starte()
    neu = [f for f in os.listdir(MASS) if f.startswith('Altbau') and f.endswith('.lor')]
    if pruefe(len(neu) == 1, 'converted measure files after the kills:', neu):
        prot, _, ganz = stand(os.path.join(MASS, neu[0]))
        pruefe(ganz and len(prot) == 20000, 'converted measure holds', len(prot), 'protocols')
    pruefe(not os.path.exists(alt) and glob.glob(alt + '_ALT_*'), 'old file not moved away')
    pruefe(A.laufid(3)[1] is not None, 'not all measures listed after the kills')
    # saving still works
    l1 = A.browser(DATEI)
    l2 = A.editor_neu(l1) if l1 else None
    if pruefe(l2, 'no editor after the kills'):
        messungs_feld(A, l2, 'nach Ladeabbruch')
        pruefe(A.befehl('speichern', 'lor2', l2) == 1, 'save after the kills not acknowledged')
    A.beende()
    pruefe('Ungesicherte' not in A.stderr(), 'unsaved changes reported after kills during load')


def szenario_editor_getoetet_beim_warten():
    """lor2 killed while it waits for lor's answer to a save (lor held up), then opened again on
    the same protocol, once after lor went on and once while it is still held: the protocol once,
    the last acknowledged save in the file, the lock with the new editor and gone after it"""
    pid = wassergehalt(DATEI)[0]
    l1a = A.browser(DATEI)
    for runde, neu_waehrend_halt in enumerate((False, True)):
        l2 = A.editor_oeffnen(l1a, pid)
        if not pruefe(l2, 'round', runde, 'no editor on', pid):
            break
        messungs_feld(A, l2, 'vor dem Halt %d' % runde)
        os.kill(A.proc.pid, signal.SIGSTOP)
        antwort = {}
        t = threading.Thread(target=lambda: antwort.__setitem__('alt', A.befehl('ueberschreiben', 'lor2', l2, 30)))
        t.start()
        time.sleep(1.5)
        A.toete(l2)
        t.join()
        pruefe(antwort.get('alt') != 1, 'round', runde, 'the killed editor\'s save was acknowledged')
        if not neu_waehrend_halt:
            os.kill(A.proc.pid, signal.SIGCONT)
            time.sleep(1)
        l2n = A.editor_oeffnen(l1a, pid)
        if not pruefe(l2n, 'round', runde, 'the editor killed while waiting keeps the protocol locked'):
            os.kill(A.proc.pid, signal.SIGCONT)
            break
        pruefe('[computer=%s]' % A.name in (sperre(pid) or ''), 'round', runde, 'lock not taken over', sperre(pid))
        messungs_feld(A, l2n, 'nach Neustart %d' % runde)
        t = threading.Thread(target=lambda: antwort.__setitem__('neu', A.befehl('ueberschreiben', 'lor2', l2n, 60)))
        t.start()
        if neu_waehrend_halt:
            time.sleep(1)
            os.kill(A.proc.pid, signal.SIGCONT)
        t.join()
        pruefe(antwort.get('neu') == 1, 'round', runde, 'save of the new editor answered', antwort.get('neu'))
        pruefe('nach Neustart %d' % runde in (protokoll_text(DATEI, pid) or ''), 'round', runde,
               'the new editor\'s acknowledged save is not in the file')
        A.schliesse('lor2', l2n)
        pruefe(sperre(pid) is None, 'round', runde, 'lock left after the editor ended', sperre(pid))
        alle_ganz('editor killed while waiting, round %d' % runde)
    A.beende()


def szenario_arbeitskopie_nach_stromausfall():
    """A saves while a third machine holds the measure's lock, then A loses power; B saves another
    protocol of the measure; A starts again: each protocol once, B's save not undone by A's working
    copy, and A's save in the file if it was acknowledged"""
    ids = wassergehalt(DATEI)
    if not pruefe(len(ids) >= 2, 'too few protocols'):
        return
    p, q = ids[0], ids[1]
    anzahl = len(stand(os.path.join(MASS, DATEI))[0])
    l1a = A.browser(DATEI)
    l2a = A.editor_oeffnen(l1a, p)
    if not pruefe(l2a, 'A: no editor on', p):
        return
    loslassen = fremde_massnahmensperre()
    messungs_feld(A, l2a, 'in der Arbeitskopie')
    r = A.befehl('ueberschreiben', 'lor2', l2a, timeout=40)
    log('A saves while a third machine holds the measure: answer', r)
    # power lost on A
    for pid in A.pids('lor2') | A.pids('lor1'):
        A.toete(pid)
    A.toete()
    loslassen()
    time.sleep(VERFALL_MS / 1000 + 1)  # the browser lock A left behind has aged
    l1b = B.browser(DATEI)
    l2b = B.editor_oeffnen(l1b, q) if l1b else None
    if pruefe(l2b, 'B: no editor on', q):
        messungs_feld(B, l2b, 'von B nach dem Ausfall')
        pruefe(B.befehl('ueberschreiben', 'lor2', l2b) == 1, 'B: save not acknowledged')
        B.schliesse('lor2', l2b)
    if l1b:
        B.schliesse('lor1', l1b)
    A.starte()
    time.sleep(1)
    prot, _, ganz = stand(os.path.join(MASS, DATEI))
    pruefe(ganz and len(prot) == anzahl, 'measure holds', len(prot), 'protocols, before', anzahl)
    pruefe('von B nach dem Ausfall' in (protokoll_text(DATEI, q) or ''), 'B\'s save undone by A\'s working copy')
    if r == 1:
        pruefe('in der Arbeitskopie' in (protokoll_text(DATEI, p) or ''), 'A\'s acknowledged save lost')
    else:
        gesichert = 'in der Arbeitskopie' in (protokoll_text(DATEI, p) or '')
        log('A\'s save kept in the working copy reached the file at the next start:', gesichert)
    A.beende()


def fremde_massnahmensperre():
    """a live holder of the measure's lock on a third machine (its line complete, touched); call
    the result to let it go"""
    pfad = os.path.join(LOCK, DATEI + '.massnahmensperre')
    with open(pfad, 'w') as f:
        f.write('[datei=%s][computer=PLATZ-C][user=c][maschine=c0ffee][boot=b][pidns=n][pid=1][start=1]'
                '[token=feedfeedfeedfeed][zeit=%s]' % (DATEI, time.strftime('%Y-%m-%d %H:%M')))
    halten = threading.Event()

    def beruehren():
        while not halten.is_set():
            try:
                os.utime(pfad)
            except OSError:
                pass
            time.sleep(0.3)

    th = threading.Thread(target=beruehren)
    th.start()

    def loslassen():
        halten.set()
        th.join()
        os.remove(pfad)
    return loslassen


def neues_protokoll(p, text):
    l1 = p.browser(DATEI)
    l2 = p.editor_neu(l1) if l1 else None
    ok = bool(l2) and messungs_feld(p, l2, text) and p.befehl('speichern', 'lor2', l2) == 1
    if l2:
        p.schliesse('lor2', l2)
    if l1:
        p.schliesse('lor1', l1)
    return ok


def szenario_arbeitskopie_gleichzeitiger_start():
    """A's new title stays in its working copy (a third machine holds the measure's lock) and A
    loses power; B saves a new protocol; A and B start at the same moment, A's start writes the
    title back while B's copy is older, then B saves again: the title once, every protocol once"""
    anzahl = len(stand(os.path.join(MASS, DATEI))[0])
    B.beende()  # a title is added only while no other overview runs
    loslassen = fremde_massnahmensperre()
    r = A.befehl('befehl %d 32803\tdt1055=Titel gesichert;c1\tm1' % A.zeile(DATEI), timeout=40)
    loslassen()
    A.toete()
    if not pruefe(titel_da('gesichert') == 0, 'title written although the measure was locked'):
        return
    pruefe(r == 1, 'A: the message about the kept change did not come, answer', r)
    B.starte()
    pruefe(neues_protokoll(B, 'B vor dem Neustart'), 'B: new protocol not saved')
    B.beende()
    threads = [threading.Thread(target=p.starte) for p in (A, B)]
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    pruefe(warte(lambda: titel_da('gesichert') == 1, 15), 'A\'s kept title not written back at its start')
    pruefe(neues_protokoll(B, 'B nach dem Neustart'), 'B: new protocol after the restart not saved')
    prot, titel, ganz = stand(os.path.join(MASS, DATEI))
    pruefe(ganz and len(prot) == anzahl + 2, 'measure holds', len(prot), 'protocols, expected', anzahl + 2)
    pruefe(titel_da('gesichert') == 1, 'A\'s kept title lost by B\'s save from its older copy')


def szenario_lor_getoetet_beim_warten():
    """the overview program held up and then killed while an editor waits for its answer to a new
    protocol's save, then killed at five moments of such saves; lor started again, the editor
    saves once more: the protocol once, with the data of the last save"""
    vorher = set(wassergehalt(DATEI))
    l1a = A.browser(DATEI)
    l2a = A.editor_neu(l1a) if l1a else None
    if not pruefe(l2a, 'A: no editor for a new protocol'):
        return
    messungs_feld(A, l2a, 'erste Sendung')
    os.kill(A.proc.pid, signal.SIGSTOP)
    antwort = {}
    t = threading.Thread(target=lambda: antwort.__setitem__('r', A.befehl('speichern', 'lor2', l2a, 30)))
    t.start()
    time.sleep(1.5)
    A.toete()
    t.join()
    pruefe(antwort.get('r') != 1, 'save acknowledged by a killed overview')
    A.starte()
    messungs_feld(A, l2a, 'zweite Sendung')
    r = A.befehl('speichern', 'lor2', l2a)
    neu = sorted(set(wassergehalt(DATEI)) - vorher)
    pruefe(len(neu) == 1, 'new protocols after the overview was killed and started again:', neu, 'answer', r)
    if neu and r == 1:
        pruefe('zweite Sendung' in (protokoll_text(DATEI, neu[0]) or ''), 'acknowledged save not in the file')
    A.toete(l2a)
    # killed in the middle of applying a new protocol, perhaps after the write and before the answer
    for runde, verzug in enumerate((0.02, 0.05, 0.1, 0.2, 0.4)):
        vorher = set(wassergehalt(DATEI))
        l2a = A.editor_neu(l1a)
        if not pruefe(l2a, 'round', runde, 'no editor for a new protocol'):
            break
        messungs_feld(A, l2a, 'Runde %d' % runde)
        threading.Timer(verzug, A.toete).start()
        A.befehl('speichern', 'lor2', l2a, 30)
        warte(lambda: A.proc.poll() is not None)
        A.starte()
        # saved again as the editor then offers it: as a new protocol, or over the one stored
        messungs_feld(A, l2a, 'Runde %d danach' % runde)
        A.befehl('speichern', 'lor2', l2a)
        neu = sorted(set(wassergehalt(DATEI)) - vorher)
        if len(neu) == 1 and 'Runde %d danach' % runde not in (protokoll_text(DATEI, neu[0]) or ''):
            A.befehl('ueberschreiben', 'lor2', l2a)
        neu = sorted(set(wassergehalt(DATEI)) - vorher)
        pruefe(len(neu) == 1 and 'Runde %d danach' % runde in (protokoll_text(DATEI, neu[0]) or ''), 'round',
               runde, 'new protocols', neu, 'the last save not in the file')
        alle_ganz('overview killed in a new protocol\'s save, round %d' % runde)
        A.toete(l2a)


def szenario_sperre_mit_uhr_voraus():
    """B's editor dies and its lock was last touched by a clock 20 s ahead of the folder's: A is
    kept out and let in once that time and the stale bound have passed"""
    pid = wassergehalt(DATEI)[0]
    l1b = B.browser(DATEI)
    l2b = B.editor_oeffnen(l1b, pid) if l1b else None
    if not pruefe(l2b, 'B: no editor on', pid):
        return
    B.schliesse('lor1', l1b)
    B.toete(l2b)
    voraus = time.time() + 20
    os.utime(os.path.join(LOCK, 'p', pid), (voraus, voraus))
    l1a = A.browser(DATEI)
    if not l1a:
        return
    alt = A.pids('lor2')
    A.editor_oeffnen(l1a, pid, warten=False)
    time.sleep(3)
    # the row shows it in use; no message (a local editor would come to the front)
    pruefe(not (A.pids('lor2') - alt), 'A: let in at once on a lock stamped ahead')
    warte(lambda: time.time() > voraus + VERFALL_MS / 1000 + 0.5, 40)
    l2a = A.editor_oeffnen(l1a, pid)
    pruefe(l2a, 'A: still kept out after the lock stamped ahead has aged')
    if l2a:
        A.schliesse('lor2', l2a)


def szenario_stammdaten_nach_absturz():
    """A's overview died with the Proctor moulds open: B is refused with the holder named, A's
    next start opens them (its own lock taken over) and removes the lock; then B gets in. Once
    such a lock has aged untouched, B takes it over itself"""
    import pwd
    sperrdatei = os.path.join(LOCK, 'GD_Proctor.lock')
    zeile = '[computer=%s][user=%s][timestamp=2026-01-01 08:00]' % (A.name, pwd.getpwuid(os.getuid()).pw_name)
    with open(sperrdatei, 'w') as f:
        f.write(zeile)
    pruefe(B.befehl('befehl 0 32812\tm1') == 1, 'B: not refused with a message while A\'s lock is there')
    pruefe(os.path.exists(sperrdatei), 'B removed the lock of A')
    pruefe(A.befehl('befehl 0 32812\tdc2') == 1, 'A: its own lock left by the crash keeps it out')
    pruefe(not os.path.exists(sperrdatei), 'A: lock left after its editor closed')
    pruefe(B.befehl('befehl 0 32812\tdc2') == 1, 'B: kept out after A\'s editor closed')
    pruefe(not os.path.exists(sperrdatei), 'B: lock left after its editor closed')
    with open(sperrdatei, 'w') as f:
        f.write(zeile + '[maschine=x][pid=1][start=1][token=abc]')  # as this version writes it
    alt = time.time() - VERFALL_MS / 1000 - 5
    os.utime(sperrdatei, (alt, alt))
    pruefe(B.befehl('befehl 0 32812\tdc2') == 1, 'B: kept out by an aged lock of A')
    pruefe(not os.path.exists(sperrdatei), 'B: the aged lock left after its editor closed')


def szenario_sperre_ohne_beruehrung():
    """B's editor lives but its lock is not touched any more (its clock behind the folder's, or its
    share away for a while), so A takes the protocol over: A's acknowledged save is not undone
    by a later save of B's editor"""
    pid = wassergehalt(DATEI)[0]
    l1b = B.browser(DATEI)
    l2b = B.editor_oeffnen(l1b, pid) if l1b else None
    if not pruefe(l2b, 'B: no editor on', pid):
        return
    B.schliesse('lor1', l1b)  # its editor stays open
    halten = threading.Event()

    def zurueckstellen():
        while not halten.is_set():
            try:
                alt = time.time() - 60
                os.utime(os.path.join(LOCK, 'p', pid), (alt, alt))
            except OSError:
                pass
            time.sleep(0.05)

    th = threading.Thread(target=zurueckstellen)
    th.start()
    time.sleep(1)
    l1a = A.browser(DATEI)
    l2a = A.editor_oeffnen(l1a, pid) if l1a else None
    halten.set()
    th.join()
    if not l2a:
        log('A was kept out of the protocol B edits')
        return
    log('A took over the lock of the live editor of B:', sperre(pid))
    messungs_feld(A, l2a, 'von A uebernommen')
    pruefe(A.befehl('ueberschreiben', 'lor2', l2a) == 1, 'A: save not acknowledged')
    messungs_feld(B, l2b, 'von B spaeter')
    r = B.befehl('ueberschreiben', 'lor2', l2b)
    text = protokoll_text(DATEI, pid) or ''
    pruefe('von A uebernommen' in text and r != 1, 'B\'s editor, whose lock A took over, saved over A\'s '
           'acknowledged save: answer', r)
    A.schliesse('lor2', l2a)
    B.toete(l2b)  # its data were refused; the user ends it


def umgewandelt(kennung):
    """the measure files that hold the measure of that ID"""
    dateien = []
    for f in sorted(glob.glob(os.path.join(MASS, 'Altbau*.lor'))):
        recs, _ = lies_datei(f)
        if any(typ == 2 and not flag and '<ID>%s</ID>' % kennung in t for typ, flag, t in recs or []):
            dateien.append(os.path.basename(f))
    return dateien


def gelistet(p):
    """the file names of the measures the workstation's overview lists"""
    namen = set()
    for row in range(60):
        name = p.laufid(row)[1]
        if name is None:
            break
        namen.add(name)
    return namen


def szenario_umwandlung_zweier_plaetze():
    """A and B start in two seconds on an old measure file whose plain name another measure has,
    so each converts under its own time-stamped name; then lor is killed while it converts so:
    one measure file holds it, with every protocol, and each overview lists it once"""
    A.beende()
    B.beende()
    alt = os.path.join(MASS, 'Altbau.m.xml')
    if not os.path.exists(os.path.join(MASS, 'Altbau.lor')):
        alte_massnahme(alt, 10, '070512101499')
        A.starte()
        A.beende()
    for runde, kennung in enumerate(('070512101502', '070512101503')):
        alte_massnahme(alt, 20000, kennung)
        if runde == 0:
            time.sleep(1.05 - time.time() % 1)
            A.starte(warten=False)
            time.sleep(1.05 - time.time() % 1)
            B.starte(warten=False)
        else:
            for verzug in (0.3, 0.6, 0.9, 1.2):
                time.sleep(1.05 - time.time() % 1)
                A.starte(warten=False)
                time.sleep(verzug)
                A.toete()
            A.starte(warten=False)
            B.starte(warten=False)
        for p in (A, B):
            pruefe(warte(lambda: p.treiber('lor', p.proc.pid) or p.proc.poll() is not None, 60), p.name,
                   'lor did not start')
        dateien = umgewandelt(kennung)
        if pruefe(len(dateien) == 1, 'round', runde, 'old measure converted into', dateien):
            prot, _, ganz = stand(os.path.join(MASS, dateien[0]))
            pruefe(ganz and len(prot) == 20000, 'converted measure holds', len(prot), 'protocols')
        pruefe(not os.path.exists(alt), 'round', runde, 'old file not moved away')
        for p in (A, B):
            liste = gelistet(p) & set(umgewandelt(kennung) + ['Altbau.lor'])
            pruefe(len(liste) == 2, p.name, 'lists', sorted(liste))
        A.beende()
        B.beende()
        for p in (A, B):
            pruefe('Ungesicherte' not in p.stderr(), p.name, 'unsaved changes reported after the conversion')


SZENARIEN = [szenario_gleiches_protokoll, szenario_neue_protokolle_verwaist, szenario_titel_und_massnahmen,
             szenario_import_waehrend_speichern, szenario_editor_getoetet, szenario_browser_getoetet,
             szenario_editor_getoetet_beim_warten, szenario_arbeitskopie_nach_stromausfall,
             szenario_arbeitskopie_gleichzeitiger_start, szenario_lor_getoetet_beim_warten,
             szenario_sperre_mit_uhr_voraus, szenario_sperre_ohne_beruehrung, szenario_stammdaten_nach_absturz,
             szenario_lor_getoetet_beim_laden, szenario_umwandlung_zweier_plaetze]


def main():
    global A, B, DATEI
    A = Platz('PLATZ-A')
    B = Platz('PLATZ-B')
    DATEI = sorted(os.path.basename(f) for f in glob.glob(os.path.join(MASS, '*.lor')))[0]
    # water content protocols to edit, saved as a user saves them
    A.starte()
    l1 = A.browser(DATEI)
    for i in range(4):
        l2 = A.editor_neu(l1)
        if l2 and messungs_feld(A, l2, 'vorbereitet %d' % i) and A.befehl('speichern', 'lor2', l2) == 1:
            A.schliesse('lor2', l2)
        else:
            fehler('preparation: protocol %d not saved' % i)
    A.beende()
    for s in SZENARIEN:
        name = s.__name__[len('szenario_'):]
        if NUR and name not in NUR:
            continue
        log('---', name, ':', s.__doc__)
        vorher = len(FEHLER)
        for p in (A, B):
            if not p.proc or p.proc.poll() is not None:
                p.starte()
        try:
            s()
        except Exception as e:
            fehler(name, 'exception', repr(e))
        for p in (A, B):
            p.beende()
        alle_ganz(name)
        for p in (A, B):
            for line in p.stderr().split('\n'):
                if 'unscripted' in line:
                    log(p.name, 'stderr:', line[:300])
        log('---', name, 'ok' if len(FEHLER) == vorher else 'FAILED')
    log('FEHLER:', len(FEHLER), 'folder', ROOT)
    for f in FEHLER:
        log('  ', f)
    sys.exit(1 if FEHLER else 0)


if __name__ == '__main__':
    main()
