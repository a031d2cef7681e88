'use strict';

const USAGE = 'usage: node server.js [--port N] [--tls CERT KEY] [--seed DIR] [--state FILE] [--receipt-key-file FILE] [--social-key-file FILE] [--ads-key-file FILE] [--control]';

function parseArgs(argv) {
  const options = { port: 8080, tls: null, seed: null, state: null, receiptKeyFile: null, socialKeyFile: null, adsKeyFile: null, control: false };
  for (let i = 0; i < argv.length; i++) {
    const arg = argv[i];
    const next = () => {
      if (i + 1 >= argv.length) throw new Error(`${arg} needs a value\n${USAGE}`);
      return argv[++i];
    };
    switch (arg) {
      case '--port': {
        const port = Number(next());
        if (!Number.isInteger(port) || port < 0 || port > 65535) throw new Error(`--port must be from 0 to 65535\n${USAGE}`);
        options.port = port;
        break;
      }
      case '--tls': options.tls = { cert: next(), key: next() }; break;
      case '--seed': options.seed = next(); break;
      case '--state': options.state = next(); break;
      case '--receipt-key-file': options.receiptKeyFile = next(); break;
      case '--social-key-file': options.socialKeyFile = next(); break;
      case '--ads-key-file': options.adsKeyFile = next(); break;
      case '--control': options.control = true; break;
      default: throw new Error(`unknown argument ${arg}\n${USAGE}`);
    }
  }
  return options;
}

module.exports = { parseArgs };
