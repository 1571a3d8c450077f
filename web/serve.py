#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-2.0-or-later
# Serves a folder of static files on 127.0.0.1: each file as it is, or its
# compressed FILE.gz beside it (Content-Encoding: gzip) to a browser that
# takes gzip.  Only files under the folder; nothing else is done.
#   web/serve.py FOLDER PORT
import http.server
import os
import sys


class Pagina(http.server.SimpleHTTPRequestHandler):
    def send_head(self):
        pad = self.translate_path(self.path)
        neemt_gzip = 'gzip' in self.headers.get('Accept-Encoding', '')
        if neemt_gzip and os.path.isfile(pad) and os.path.isfile(pad + '.gz'):
            try:
                f = open(pad + '.gz', 'rb')
            except OSError:
                return super().send_head()
            try:
                grootte = os.fstat(f.fileno()).st_size
                self.send_response(200)
                self.send_header('Content-Type', self.guess_type(pad))
                self.send_header('Content-Encoding', 'gzip')
                self.send_header('Content-Length', str(grootte))
                self.send_header('Vary', 'Accept-Encoding')
                self.send_header('Last-Modified', self.date_time_string(int(os.path.getmtime(pad))))
                self.end_headers()
                return f
            except Exception:
                f.close()
                raise
        return super().send_head()


Pagina.extensions_map = dict(Pagina.extensions_map, **{'.wasm': 'application/wasm', '.js': 'text/javascript'})

if __name__ == '__main__':
    if len(sys.argv) != 3:
        sys.exit('usage: serve.py FOLDER PORT')
    map_, poort = sys.argv[1], int(sys.argv[2])
    handler = lambda *a, **k: Pagina(*a, directory=map_, **k)
    with http.server.ThreadingHTTPServer(('127.0.0.1', poort), handler) as server:
        server.serve_forever()
