// The page's tests end whatever happens in them: a test that fails, or never
// ends, with a server and a browser context open, fails its file, which ends
// (fixtures/left_open.js, run as make test-web runs the page's tests).
'use strict';

const assert = require('node:assert');
const {spawnSync} = require('node:child_process');
const path = require('node:path');
const {test} = require('./helpers');

test('A page test that fails or never ends, with what it opened still open, ends its run with the failure',
     () => {
       // A run of its own, not a part of this one.
       const env = {...process.env};
       delete env.NODE_TEST_CONTEXT;
       const run = spawnSync(
           process.execPath, ['--test', path.join(__dirname, 'fixtures/left_open.js')],
           {encoding: 'utf8', env, timeout: 60000, killSignal: 'SIGTERM'});
       assert.strictEqual(run.signal, null, `the run was still going after a minute:\n${run.stdout}`);
       assert.strictEqual(run.status, 1, run.stdout);
       assert.match(run.stdout, /not ok 1 - A page test that fails with its server and its context open/);
       assert.match(run.stdout, /made to fail/);
       assert.match(run.stdout, /not ok 2 - A page test that never ends[\s\S]*timed out after 3000ms/);
     });
