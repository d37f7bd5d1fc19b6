// Runs one of the browser build's programs under node with the command line given, the way the
// desktop program runs: the machine's files show under /host inside the program, and paths given
// as arguments are turned into /host paths. Exits with the program's status.
//   node --no-experimental-fetch web/run-node.js build/web/dinohunt.js --scenario FILE --data-dir DIR
'use strict';
const path = require('path');
const fs = require('fs');

const [moduleFile, ...args] = process.argv.slice(2);
if (!moduleFile) {
  console.error('usage: run-node.js PROGRAM.js [ARGUMENTS...]');
  process.exit(2);
}
const pathOptions = new Set(['--scenario', '--data-dir', '--screenshot']);
const programArgs = args.map((arg, i) =>
  i > 0 && pathOptions.has(args[i - 1]) ? '/host' + path.resolve(arg) : arg);
for (let i = 0; i + 1 < args.length; ++i)
  if (args[i] === '--data-dir') fs.mkdirSync(path.resolve(args[i + 1]), { recursive: true });

const navigation = require('./dino-navigation.js');
const createProgram = require(path.resolve(moduleFile));
navigation.ready().then(() => createProgram({
  arguments: programArgs,
  noExitRuntime: false,
  preRun: [function (Module) {
    Module.FS.mkdir('/host');
    Module.FS.mount(Module.FS.filesystems.NODEFS, { root: '/' }, '/host');
    if (Module.ENV) {
      Module.ENV.XDG_DATA_HOME = '/host' + path.resolve(process.env.XDG_DATA_HOME || path.join(require('os').tmpdir(), 'dino-web-data'));
    }
    navigation.prepare(Module);
  }],
  print: (text) => process.stdout.write(text + '\n'),
  printErr: (text) => process.stderr.write(text + '\n'),
  onExit: (status) => { process.exitCode = status; },
  quit: (status) => { process.exitCode = status; },
})).catch((error) => {
  console.error(error);
  process.exit(1);
});
