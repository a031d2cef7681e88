// Socket.IO 2 server for the socket client tests. Prints its port on the first line, then takes commands,
// one JSON object per stdin line, and answers each with one line:
//   {"cmd":"emit","event":NAME,"payload":VALUE}  emits to every client    -> "emitted"
//   {"cmd":"mute"}                               stops answering pings    -> "muted"
//   {"cmd":"clients"}                            connected client count   -> the number
// Usage: node socket_peer.js [--port N] [--cert FILE --key FILE] [--ping-interval MS] [--ping-timeout MS]
'use strict';
const fs = require('fs');
const http = require('http');
const https = require('https');
const readline = require('readline');
const socketio = require('socket.io');

const args = process.argv.slice(2);
const option = (name, fallback) => { const i = args.indexOf(name); return i >= 0 ? args[i + 1] : fallback; };

const cert = option('--cert');
const server = cert
  ? https.createServer({ cert: fs.readFileSync(cert), key: fs.readFileSync(option('--key')) })
  : http.createServer();
const io = socketio(server, {
  transports: ['websocket'],
  pingInterval: Number(option('--ping-interval', 25000)),
  pingTimeout: Number(option('--ping-timeout', 5000)),
});

const commands = {
  emit(command) {
    io.emit(command.event, command.payload);
    return 'emitted';
  },
  mute() {
    for (const socket of Object.values(io.sockets.connected)) {
      const conn = socket.conn;
      const send = conn.sendPacket.bind(conn);
      conn.sendPacket = (type, ...rest) => { if (type !== 'pong') send(type, ...rest); };
    }
    return 'muted';
  },
  clients() {
    return String(Object.keys(io.sockets.connected).length);
  },
};

server.listen(Number(option('--port', 0)), '127.0.0.1', () => console.log(server.address().port));
const input = readline.createInterface({ input: process.stdin });
input.on('line', (line) => {
  const command = JSON.parse(line);
  console.log(commands[command.cmd](command));
});
input.on('close', () => process.exit(0));
