// A bare WebSocket server that greets every client like an Engine.IO 3 server, then sends malformed frames
// and finally one valid event '42["after",1]'. Prints its port on the first line; exits when stdin closes.
// --silent: upgrades and then says nothing, printing "upgraded" per connection.
// --open TEXT: greets with the open packet TEXT instead, then joins the namespace and sends '42["after",1]'.
'use strict';
const crypto = require('crypto');
const http = require('http');

function frame(opcode, payload) {
  const data = Buffer.from(payload);
  let header;
  if (data.length < 126) {
    header = Buffer.from([0x80 | opcode, data.length]);
  } else {
    header = Buffer.from([0x80 | opcode, 126, data.length >> 8, data.length & 0xff]);
  }
  return Buffer.concat([header, data]);
}

const text = (payload) => frame(0x1, payload);
const binary = (payload) => frame(0x2, payload);

const args = process.argv.slice(2);
const option = (name) => { const i = args.indexOf(name); return i >= 0 ? args[i + 1] : undefined; };

const server = http.createServer();
server.on('upgrade', (req, socket) => {
  const accept = crypto.createHash('sha1')
    .update(req.headers['sec-websocket-key'] + '258EAFA5-E914-47DA-95CA-C5AB0DC85B11')
    .digest('base64');
  socket.write('HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n' +
               `Sec-WebSocket-Accept: ${accept}\r\n\r\n`);
  socket.on('data', () => {});
  socket.on('error', () => {});
  if (args.includes('--silent')) {
    console.log('upgraded');
    return;
  }
  if (option('--open')) {
    socket.write(Buffer.concat([text(option('--open')), text('40'), text('42["after",1]')]));
    return;
  }
  socket.write(Buffer.concat([
    text('0{"sid":"raw","upgrades":[],"pingInterval":60000,"pingTimeout":60000}'),
    text('40'),
    text('hello'),
    text(''),
    text('9'),
    text('42'),
    text('42["unterminated",{"a":'),
    text('42[1,2]'),
    text('42{"not":"an array"}'),
    text('47["unknown kind"]'),
    text('42' + '['.repeat(5000) + ']'.repeat(5000)),
    binary('42["binary",1]'),
    text('42["after",1]'),
  ]));
});
server.listen(0, '127.0.0.1', () => console.log(server.address().port));
process.stdin.on('end', () => process.exit(0));
process.stdin.resume();
