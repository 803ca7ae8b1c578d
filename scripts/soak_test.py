#!/usr/bin/env python3
# The long mixed run of several workstations on one data folder, run by hand like kill_test.sh:
# each workstation (own computer name, runtime and settings folder) runs its overview program and
# sends it protocol actions (new, changed, deleted, moved), opens protocol overviews and saves new
# protocols through the editor; overview programs, overviews and editors are killed (-9) at random
# and started again; between phases one workstation alone adds titles and edits measure data and
# defaults, killed now and then right after a command. After each phase: every measure file whole,
# every acknowledged change in it, no protocol twice or under a missing title.
#
#   python3 scripts/soak_test.py [seconds=600] [workstations=3] [seed] [build=build]
#
# Works in a fresh folder under /tmp or LOR_SOAK_ORDNER (kept, named at the end); LOR_SOAK_CPUS=2-5 pins the
# programs to those cores. Exit status 1 when a check failed.
import os, sys, subprocess, random, time, threading, signal, glob, re, tempfile

from lor_arbeitsplatz import fenster, lies_datei, programm_ordner, sende

DAUER = float(sys.argv[1]) if len(sys.argv) > 1 else 600
NPLATZ = int(sys.argv[2]) if len(sys.argv) > 2 else 3
SEED = int(sys.argv[3]) if len(sys.argv) > 3 else int(time.time())
BUILD = sys.argv[4] if len(sys.argv) > 4 else os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'build')
rnd = random.Random(SEED)
ROOT = tempfile.mkdtemp(prefix='lor_soak_', dir=os.environ.get('LOR_SOAK_ORDNER'))
PROG, DATA, MASS, LOCK = programm_ordner(ROOT, BUILD)
glock = threading.RLock()
LOG = open(os.path.join(ROOT, 'soak.log'), 'a')


def log(*a):
    s = time.strftime('%H:%M:%S ') + ' '.join(str(x) for x in a)
    with glock:
        LOG.write(s + '\n'); LOG.flush()
    print(s, flush=True)


FEHLER = []


def fehler(*a):
    log('FEHLER', *a)
    FEHLER.append(' '.join(str(x) for x in a))


# --- measure files ------------------------------------------------------------------------------

def stand(pfad):
    """protocols {id: [(daten, titel)]}, titles [ids], metadaten text, ok"""
    recs, ok = lies_datei(pfad)
    prot = {}; titel = []; meta = ''; vorg = ''
    for typ, flag, t in recs or []:
        if flag:
            continue
        if typ == 1:
            m = re.search(r' ID="([^"]*)" titel_ID="([^"]*)"', t)
            d = re.search(r'<daten_allgemein>(.*?)</daten_allgemein>', t, re.S)
            if m:
                prot.setdefault(m.group(1), []).append((d.group(1) if d else '', m.group(2)))
        elif typ == 3:
            titel = re.findall(r'<titel>([^|<]*)\|([^|<]*)\|', t)
        elif typ == 2:
            meta = t
        elif typ == 6:
            vorg = t
    return prot, titel, meta, vorg, ok


# --- workstations -------------------------------------------------------------------------------

class Platz:
    def __init__(self, n):
        self.n = n
        self.name = 'PLATZ-%d' % n
        self.wurzel = os.path.join(ROOT, 'w%d' % n)
        self.run = os.path.join(self.wurzel, 'run')
        os.makedirs(self.run, exist_ok=True); os.chmod(self.run, 0o700)
        os.makedirs(os.path.join(self.wurzel, 'config'), exist_ok=True)
        self.env = dict(os.environ)
        self.env.update({'LOR_TEST_DRIVER': '1', 'LOR_TEST_COMPUTERNAME': self.name,
                         'XDG_RUNTIME_DIR': self.run, 'XDG_CONFIG_HOME': os.path.join(self.wurzel, 'config'),
                         'QT_QPA_PLATFORM': 'offscreen', 'LOR_TEST_SPERRE_VERFALL_MS': '20000',
                         'LOR_TEST_SPERRE_BERUEHREN_MS': '500', 'LANG': 'de_DE.UTF-8'})
        self.proc = None
        self.errlog = os.path.join(self.wurzel, 'stderr.log')
        self.laufids = {}  # file name -> run id
        self.zaehler = 0
        self.starts = 0

    def laeuft(self):
        return self.proc is not None and self.proc.poll() is None

    def treiber(self, prog='lor', pid=None):
        for w in fenster(self.run):
            if w.get('class') == 'lor_test_driver' and w.get('title') == prog and (pid is None or w['pid'] == pid):
                return w
        return None

    def hauptfenster(self):
        for w in fenster(self.run):
            if w.get('class') == 'lor_massnahmenuebersicht_class' and self.proc and w['pid'] == self.proc.pid:
                return w
        return None

    def starte(self):
        self.schliesse_kinder()
        with open(self.errlog, 'a') as e:
            e.write('=== start %s\n' % time.strftime('%H:%M:%S'))
        err = open(self.errlog, 'a')
        cpus = os.environ.get('LOR_SOAK_CPUS')
        self.proc = subprocess.Popen((['taskset', '-c', cpus] if cpus else []) + [os.path.join(PROG, 'lor')],
                                     env=self.env,
                                     stdout=err, stderr=err, cwd=PROG)
        self.starts += 1
        ende = time.time() + 40
        while time.time() < ende:
            if not self.laeuft():
                # SIGKILL is the chaos thread's, which may strike while a start is awaited.
                if self.proc.returncode == -9:
                    log(self.name, 'lor killed at start')
                else:
                    fehler(self.name, 'lor ended at start, rc', self.proc.returncode)
                return False
            if self.treiber(pid=self.proc.pid) and self.hauptfenster():
                break
            time.sleep(0.05)
        else:
            fehler(self.name, 'no driver after 40 s')
            return False
        self.laufids = {}
        for row in range(0, 30):
            datei = os.path.join(self.wurzel, 'laufid')
            r = self.befehl('laufid %d %s' % (row, datei))
            if r != 1:
                break
            zeilen = open(datei, encoding='cp1252').read().split('\n')
            self.laufids[zeilen[1]] = zeilen[0]
        return True

    def befehl(self, text, prog='lor', timeout=90):
        w = self.treiber(prog, self.proc.pid if prog == 'lor' and self.proc else None)
        if not w:
            return None
        return sende(w['sock'], text, timeout)

    def toete(self):
        if self.laeuft():
            self.proc.kill()
            self.proc.wait()

    def schliesse_kinder(self):
        for prog, pid in self.kinder():
            try:
                os.kill(pid, signal.SIGTERM)
            except OSError:
                pass
        t0 = time.time()
        while self.kinder() and time.time() < t0 + 20:
            time.sleep(0.05)

    def beende(self):
        # the overview program refuses to end while its protocol overviews run (one that was still
        # starting is caught by the second look)
        self.schliesse_kinder()
        time.sleep(0.5)
        self.schliesse_kinder()
        if self.laeuft():
            self.befehl('beenden', timeout=30)
            try:
                self.proc.wait(30)
            except subprocess.TimeoutExpired:
                fehler(self.name, 'lor did not end after beenden')
                self.toete()

    def kinder(self):
        """pids of lor1/lor2 of this workstation"""
        out = []
        for w in fenster(self.run):
            if w.get('class') == 'lor_test_driver' and w.get('title') in ('lor1', 'lor2'):
                out.append((w['title'], w['pid']))
        return out


# --- expected state -----------------------------------------------------------------------------

ERWARTET = {}   # (file, id) -> set of possible states; a state is (daten, titel) or None
BESITZER = {}   # (file, id) -> workstation number
STATS = {}


def stat(k):
    with glock:
        STATS[k] = STATS.get(k, 0) + 1


def protokoll_xml(pid, titel, daten):
    return ('<protokoll version="0.0.2" ID="%s" titel_ID="%s" pruefart_ID="1011" pruefart_VER="0" '
            'pruefunterartKuerzel="WG">\r\n<daten>\r\n<daten_allgemein>%s</daten_allgemein>\r\n'
            '<daten_speziell>{}{}{}</daten_speziell>\r\n<daten_messungen />\r\n</daten>\r\n</protokoll>\r\n'
            % (pid, titel, daten))


def aktion(mid, art, inhalt):
    return ('<?xml version="1.0" encoding="ISO-8859-1"?>\r\n\r\n<protokoll_aktion version="0.0.1">\r\n'
            '<massnahme_ID>%s</massnahme_ID>\r\n<aktion>%s</aktion>\r\n%s</protokoll_aktion>\r\n' % (mid, art, inhalt))


def eigene(platz, datei):
    with glock:
        return [k[1] for k, v in ERWARTET.items() if k[0] == datei and BESITZER[k] == platz.n and
                len(v) == 1 and next(iter(v)) is not None]


def ein_schritt(platz):
    """one protocol action; returns False when the program did not answer"""
    if not platz.laufids:
        return False
    datei = rnd.choice(sorted(platz.laufids))
    mid = platz.laufids[datei]
    prot, titel, _, _, ok = stand(os.path.join(MASS, datei))
    titelids = ['0'] + [t[0] for t in titel]
    mine = eigene(platz, datei)
    w = rnd.random()
    neu = {}  # id -> new state
    if not mine or w < 0.4:
        platz.zaehler += 1
        pid = 'W%d_%d_%d' % (platz.n, platz.starts, platz.zaehler)
        t = rnd.choice(titelids)
        d = '{|Wassergehalt}{%s v0 %s \xe4\xf6\xfc|||||||||20241215|||}' % (pid, time.strftime('%H%M%S'))
        text = aktion(mid, 'NEUANLAGE', protokoll_xml(pid, t, d))
        neu[pid] = (d, t); art = 'N'
    elif w < 0.7:
        pid = rnd.choice(mine)
        with glock:
            alt = next(iter(ERWARTET[(datei, pid)]))
        platz.zaehler += 1
        d = '{|Wassergehalt}{%s v%d|||||||||20241215|||}' % (pid, platz.zaehler)
        # The title sent is not taken over by a change.
        text = aktion(mid, 'AENDERN', protokoll_xml(pid, rnd.choice(titelids), d))
        neu[pid] = (d, alt[1]); art = 'A'
    elif w < 0.85:
        ids = rnd.sample(mine, min(len(mine), rnd.randint(1, 3)))
        text = aktion(mid, 'LOESCHEN', '<protokoll_IDs>%s</protokoll_IDs>\r\n' % ''.join('[%s]' % i for i in ids))
        for i in ids:
            neu[i] = None
        art = 'L'
    else:
        ids = rnd.sample(mine, min(len(mine), rnd.randint(1, 3)))
        t = rnd.choice(titelids)
        text = aktion(mid, 'VERSCHIEBEN', '<titel_ID>%s</titel_ID>\r\n<protokoll_IDs>%s</protokoll_IDs>\r\n'
                      % (t, ''.join('[%s]' % i for i in ids)))
        with glock:
            for i in ids:
                alt = next(iter(ERWARTET[(datei, i)]))
                neu[i] = (alt[0], t)
        art = 'V'
    with glock:
        for i in neu:
            if (datei, i) not in ERWARTET:
                ERWARTET[(datei, i)] = {None}
                BESITZER[(datei, i)] = platz.n
    hf = platz.hauptfenster()
    if not hf:
        return False
    r = sende(hf['sock'], text)
    with glock:
        for i, s in neu.items():
            k = (datei, i)
            if r == 1:
                ERWARTET[k] = {s}
            elif r is None or r == 0 or r > 1000:
                # no answer, or not applied (1000 + errno: the write failed): a lock lost during
                # the rename may still have written it
                ERWARTET[k] = ERWARTET[k] | {s}
    stat('%s%s' % (art, r))
    if r is None:
        if platz.laeuft():
            # still working on it: end it, so that the outcome is final
            log(platz.name, 'no answer while running: killed')
            platz.toete()
        return False
    return True


def kind_treiber(platz, prog, alt=()):
    for w in fenster(platz.run):
        if w.get('class') == 'lor_test_driver' and w.get('title') == prog and w['pid'] not in alt:
            return w
    return None


def editor_schritt(platz):
    """a new protocol through the protocol overview and the editor, as the user saves it"""
    if not platz.laufids:
        return
    row = rnd.randint(0, len(platz.laufids) - 1)
    vorher = {k[1] for k in platz.kinder()}
    platz.befehl('befehl %d 104\tm1' % row)
    t0 = time.time(); l1 = None
    while time.time() < t0 + 20 and not l1:
        l1 = kind_treiber(platz, 'lor1', vorher)
        time.sleep(0.05)
    if not l1:
        stat('E kein lor1'); return
    alte2 = {w['pid'] for w in fenster(platz.run) if w.get('title') == 'lor2'}
    r = sende(l1['sock'], 'neues_protokoll 1011', 60)
    if r != 1:
        stat('E neu %s' % r); return
    t0 = time.time(); l2 = None
    while time.time() < t0 + 20 and not l2:
        l2 = kind_treiber(platz, 'lor2', alte2)
        time.sleep(0.05)
    if not l2:
        stat('E kein lor2'); return
    # its protocol: the lock of this workstation's editor
    pid = None
    for f in glob.glob(os.path.join(LOCK, 'p', '*')):
        try:
            txt = open(f, 'rb').read().decode('cp1252')
        except OSError:
            continue
        if '[computer=%s]' % platz.name in txt and '[pid=%d]' % l2['pid'] in txt:
            pid = os.path.basename(f)
    r = sende(l2['sock'], 'speichern', 60)
    stat('E speichern %s' % r)
    if r == 1 and pid:
        datei = None
        for f in glob.glob(os.path.join(MASS, '*.lor')):
            if pid in stand(f)[0]:
                datei = os.path.basename(f)
        if not datei:
            fehler(platz.name, 'editor save of', pid, 'acknowledged but in no measure file')
        else:
            with glock:
                ERWARTET[(datei, pid)] = {'DA'}
                BESITZER[(datei, pid)] = -platz.n
    elif r == 1:
        log(platz.name, 'saved, but no lock names the protocol', l2['pid'])
    # sometimes deleted again through the overview
    if r == 1 and pid and rnd.random() < 0.5:
        try:
            os.kill(l2['pid'], signal.SIGTERM)
        except OSError:
            pass
        time.sleep(2.5)
        r = sende(l1['sock'], 'loeschen %s' % pid, 60)
        stat('E loeschen %s' % r)
        if r == 1:
            with glock:
                for k in list(ERWARTET):
                    if k[1] == pid:
                        ERWARTET[k] = {None}


STRUKTUR = []  # (file, kind, value, acknowledged)


def solo(plaetze, phase):
    """one workstation alone: structural commands, killed now and then right after one"""
    p = rnd.choice(plaetze)
    if not p.starte():
        return
    andere = [f for f in glob.glob(os.path.join(LOCK, '*.main_lock'))]
    if len(andere) != 1:
        log('solo: main locks', [open(f, 'rb').read() for f in andere])
    for k in range(rnd.randint(2, 5)):
        zeilen = 0
        datei_von = {}
        for row in range(0, 40):
            d = os.path.join(p.wurzel, 'laufid')
            if p.befehl('laufid %d %s' % (row, d)) != 1:
                break
            datei_von[row] = open(d, encoding='cp1252').read().split('\n')[1]
        if not datei_von:
            return
        row = rnd.choice(sorted(datei_von))
        datei = datei_von[row]
        art = rnd.choice(['titel', 'daten', 'vorgabe'])
        wert = 'S%d_%d %s' % (phase, k, time.strftime('%H%M%S'))
        if art == 'titel':
            text = 'befehl %d 32803\tdt1055=%s;c1' % (row, wert)
        elif art == 'daten':
            text = 'befehl %d 105\tdt40304=%s;c203' % (row, wert)
        else:
            text = 'befehl %d 107\tdt1096=%s;c1' % (row, wert)
        toeten = rnd.random() < 0.3
        if toeten:
            threading.Timer(rnd.uniform(0, 0.15), p.toete).start()
        r = p.befehl(text)
        stat('S %s %s' % (art, r))
        STRUKTUR.append((datei, art, wert, r == 1))
        if toeten:
            time.sleep(0.3)
            if not p.starte():
                return
    p.beende()


def pruefe_struktur(wann):
    # a later value of the same field replaces an earlier one: only the last one counts there
    letzte = {}
    for i, (datei, art, wert, bestaetigt) in enumerate(STRUKTUR):
        if art != 'titel':
            letzte[(datei, art)] = i
    for i, (datei, art, wert, bestaetigt) in enumerate(STRUKTUR):
        if art != 'titel' and letzte[(datei, art)] != i:
            continue
        prot, titel, meta, vorg, ok = stand(os.path.join(MASS, datei))
        da = (wert in [t[1] for t in titel]) if art == 'titel' else (wert in (meta if art == 'daten' else vorg))
        if bestaetigt and not da:
            fehler(wann, datei, art, wert, 'acknowledged but not in the file:', re.findall('<auftragnr>(.*?)<', meta),
                   re.findall('BEREICH">(.*?)<', vorg), [t[1] for t in titel])
        if not bestaetigt and not da:
            log(wann, datei, art, wert, 'killed before it was written')


def pruefe(wann, alles_beendet):
    n = 0
    with glock:
        erwartet = dict(ERWARTET)
    for f in sorted(glob.glob(os.path.join(MASS, '*.lor'))):
        datei = os.path.basename(f)
        prot, titel, meta, vorg, ok = stand(f)
        if not ok:
            fehler(wann, datei, 'is not whole')
        tids = {'0'} | {t[0] for t in titel}
        if len(tids) != len(titel) + 1:
            fehler(wann, datei, 'title list with a double id', titel)
        for pid, liste in prot.items():
            if len(liste) > 1:
                fehler(wann, datei, pid, 'has', len(liste), 'live records')
            for d, t in liste:
                if t not in tids:
                    fehler(wann, datei, pid, 'under missing title', t)
        for (dd, pid), moeglich in erwartet.items():
            if dd != datei:
                continue
            n += 1
            ist = prot.get(pid, [None])[-1]
            if ist is not None and 'DA' in moeglich:
                continue
            if ist not in moeglich:
                # a move into a title removed since, and a title removed with its protocols, are
                # decided by solo phases (recorded in TITEL_WEG)
                fehler(wann, datei, pid, 'is', ist, 'expected one of', moeglich)
    # temporaries
    for f in os.listdir(MASS):
        if not (f.endswith('.lor') or re.search(r'\.lor\{[^}]*\}(\.pruefsumme)?$', f) or f.endswith('.ersatz')):
            log(wann, 'other file in measures folder:', f)
    if alles_beendet:
        # locks of killed programs stay (they block nobody); a main lock or a measure lock must not
        reste = [os.path.relpath(f, LOCK) for f in glob.glob(os.path.join(LOCK, '*')) + glob.glob(os.path.join(LOCK, 'p', '*'))
                 if os.path.isfile(f)]
        for f in reste:
            if f.endswith('.main_lock') or f.endswith('.massnahmensperre'):
                fehler(wann, 'lock left after all ended:', f)
        log(wann, len(reste), 'locks left by killed programs')
    log(wann, 'checked', n, 'protocols;', 'stats', dict(sorted(STATS.items())))


# --- runs ---------------------------------------------------------------------------------------

STOP = threading.Event()
PAUSE = threading.Event()
RUHIG = {}


def arbeiter(platz):
    while not STOP.is_set():
        if PAUSE.is_set():
            RUHIG[platz.n] = True
            time.sleep(0.1)
            continue
        RUHIG[platz.n] = False
        if not platz.laeuft():
            if platz.proc is not None and platz.proc.returncode not in (0, -9, None):
                fehler(platz.name, 'lor ended with', platz.proc.returncode)
            if not platz.starte():
                time.sleep(1)
                continue
        w = rnd.random()
        try:
            if w < 0.9:
                ein_schritt(platz)
            elif w < 0.93:
                # open a measure in the protocol overview
                row = rnd.randint(0, max(0, len(platz.laufids) - 1))
                r = platz.befehl('befehl %d 104\tm1' % row)
                stat('U%s' % r)
            elif w < 0.95:
                platz.beende(); stat('beendet')
            elif w < 0.97:
                editor_schritt(platz)
            else:
                time.sleep(rnd.random() * 0.3)
        except Exception as e:
            fehler(platz.name, 'driver exception', repr(e))
            time.sleep(0.5)


def chaos(plaetze):
    while not STOP.is_set():
        time.sleep(rnd.uniform(0.5, 6))
        if PAUSE.is_set():
            continue
        p = rnd.choice(plaetze)
        ziele = p.kinder()
        if rnd.random() < 0.7 or not ziele:
            if p.laeuft():
                time.sleep(rnd.random() * 0.2)
                p.toete(); stat('kill lor')
        else:
            prog, pid = rnd.choice(ziele)
            try:
                os.kill(pid, signal.SIGKILL); stat('kill ' + prog)
            except OSError:
                pass


def alle_beenden(plaetze):
    for p in plaetze:
        if not p.laeuft():
            # a killed overview left its main lock: started and ended once, as its user would
            p.starte()
        p.beende()
    for p in plaetze:
        for prog, pid in p.kinder():
            try:
                os.kill(pid, signal.SIGTERM)
            except OSError:
                pass
    time.sleep(1)


def main():
    log('seed', SEED, 'duration', DAUER, 'workstations', NPLATZ)
    plaetze = [Platz(i + 1) for i in range(NPLATZ)]
    threads = [threading.Thread(target=arbeiter, args=(p,), daemon=True) for p in plaetze]
    for t in threads:
        t.start()
    ct = threading.Thread(target=chaos, args=(plaetze,), daemon=True); ct.start()
    ende = time.time() + DAUER
    phase = 0
    while time.time() < ende:
        time.sleep(min(60, max(1, ende - time.time())))
        phase += 1
        PAUSE.set()
        while not all(RUHIG.get(p.n) for p in plaetze):
            time.sleep(0.1)
        pruefe('phase %d (running)' % phase, False)
        alle_beenden(plaetze)
        pruefe('phase %d (all ended)' % phase, True)
        solo(plaetze, phase)
        alle_beenden(plaetze)
        pruefe_struktur('phase %d (solo)' % phase)
        pruefe('phase %d (after solo)' % phase, True)
        PAUSE.clear()
    STOP.set(); PAUSE.set()
    time.sleep(1)
    alle_beenden(plaetze)
    pruefe('end', True)
    pruefe_struktur('end')
    # restart each once: nothing unsaved reported, a start is clean
    for p in plaetze:
        if p.starte():
            p.beende()
    for p in plaetze:
        txt = open(p.errlog, encoding='utf-8', errors='replace').read()
        for line in txt.split('\n'):
            if 'unscripted' in line or 'Ungesicherte' in line or 'abort' in line.lower():
                log(p.name, 'stderr:', line[:300])
    log('FEHLER:', len(FEHLER), 'folder', ROOT)
    for f in FEHLER[:50]:
        log('  ', f)
    sys.exit(1 if FEHLER else 0)


if __name__ == '__main__':
    main()
