"""What the scenario and soak runs share: a program folder with the demo data, the test driver's
windows of a workstation and their sockets, and the records of a measure file."""
import glob
import os
import shutil
import socket
import struct
import subprocess


def programm_ordner(wurzel, build):
    """Copies the three programs into <wurzel>/prog and builds the demo data folder there;
    gives (program folder, data folder, measures folder, lock folder)."""
    prog = os.path.join(wurzel, 'prog')
    os.makedirs(prog)
    for name in ('lor', 'lor1', 'lor2'):
        shutil.copy(os.path.join(build, 'bin', name), prog)
    subprocess.run([os.path.join(build, 'bin', 'lor-demo'), prog], check=True, stdout=subprocess.DEVNULL)
    daten = os.path.join(prog, 'data')
    return prog, daten, os.path.join(daten, 'massnahmen'), os.path.join(daten, 'lock')


def unescape(v):
    out = []
    i = 0
    while i < len(v):
        c = v[i]
        if c == '\\' and i + 1 < len(v):
            n = v[i + 1]
            out.append({'\\': '\\', 'n': '\n', 'r': '\r', '0': '\0'}.get(n, n))
            i += 2
        else:
            out.append(c)
            i += 1
    return ''.join(out)


def fenster(run):
    """The registered windows of a workstation's runtime folder, each a dict of its record with
    its socket ('sock') and process ('pid')."""
    res = []
    for f in glob.glob(os.path.join(run, 'lor', 'windows', '*.window')):
        try:
            rec = {}
            for line in open(f, encoding='latin-1').read().split('\n'):
                if '=' in line:
                    k, v = line.split('=', 1)
                    rec[k] = unescape(v)
            rec['sock'] = f[:-len('.window')] + '.sock'
            rec['pid'] = int(rec.get('pid', '0'))
            res.append(rec)
        except Exception:
            pass
    return res


def sende(sockpfad, text, timeout=90):
    """The answer int; None when no answer came."""
    if isinstance(text, str):
        text = text.encode('cp1252')
    s = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    s.settimeout(timeout)
    try:
        s.connect(sockpfad)
        s.sendall(b'T' + struct.pack('<I', len(text)) + text)
        buf = b''
        while len(buf) < 9:
            b = s.recv(9 - len(buf))
            if not b:
                return None
            buf += b
        if buf[0:1] != b'R':
            return None
        return struct.unpack('<i', buf[5:9])[0]
    except (OSError, socket.timeout):
        return None
    finally:
        s.close()


def lies_datei(pfad):
    """(records [(typ, flag, text)], whole); (None, False) when the file cannot be read."""
    try:
        f = open(pfad, 'rb').read()
    except OSError:
        return None, False
    off = 0
    recs = []
    while off < len(f):
        if off + 6 > len(f):
            return recs, False
        ln = struct.unpack('<I', f[off:off + 4])[0]
        typ = f[off + 4]
        flag = f[off + 5]
        if off + 6 + ln > len(f):
            return recs, False
        recs.append((typ, flag, f[off + 6:off + 6 + ln].decode('cp1252', 'replace')))
        off += 6 + ln
    return recs, True
