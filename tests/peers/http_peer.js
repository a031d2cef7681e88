// HTTP(S) server for the request tests. Prints its port on the first line; exits when stdin closes.
// Usage: node http_peer.js [--cert FILE --key FILE]
'use strict';
const fs = require('fs');
const http = require('http');
const https = require('https');

const args = process.argv.slice(2);
const option = (name) => { const i = args.indexOf(name); return i >= 0 ? args[i + 1] : undefined; };

function handle(req, res) {
  let body = '';
  req.setEncoding('utf8');
  req.on('data', (chunk) => { body += chunk; });
  req.on('end', () => {
    // A request in absolute form came through this server as a proxy.
    if (/^https?:/.test(req.url)) {
      res.writeHead(200, { 'Content-Type': 'application/json' });
      res.end('{"status":"proxied"}');
      return;
    }
    const big = /^\/big(-declared)?\/(\d+)$/.exec(req.url);
    if (big) {
      // A status record padded to the given size, with or without its length in the headers.
      const size = Number(big[2]);
      const head = '{"status":"ok","pad":"';
      res.writeHead(200, big[1] ? { 'Content-Type': 'application/json', 'Content-Length': size } : { 'Content-Type': 'application/json' });
      res.write(head);
      const chunk = 'x'.repeat(64 * 1024);
      let left = size - head.length - 2;
      while (left > 0) {
        const part = chunk.slice(0, Math.min(left, chunk.length));
        res.write(part);
        left -= part.length;
      }
      res.end('"}');
      return;
    }
    switch (req.url) {
      case '/json':
        res.writeHead(200, { 'Content-Type': 'application/json' });
        res.end(JSON.stringify({
          status: 'ok',
          data: { method: req.method, contentType: req.headers['content-type'] || null, body },
        }));
        break;
      case '/html':
        res.writeHead(502, { 'Content-Type': 'text/html' });
        res.end('<html><body><h1>502 Bad Gateway</h1></body></html>');
        break;
      case '/error500':
        res.writeHead(500, { 'Content-Type': 'application/json' });
        res.end('{"status":"error","error":"internal failure"}');
        break;
      case '/silent':
        break;  // never answers
      default:
        res.writeHead(404);
        res.end();
    }
  });
}

const cert = option('--cert');
const server = cert
  ? https.createServer({ cert: fs.readFileSync(cert), key: fs.readFileSync(option('--key')) }, handle)
  : http.createServer(handle);
server.listen(0, '127.0.0.1', () => console.log(server.address().port));
process.stdin.on('end', () => process.exit(0));
process.stdin.resume();
