// A local HTTP server for the benchmarks' pages, with the headers that make a page cross-origin
// isolated, where the layout's helpers share memory.
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';

// Serves the files of dir on a port of this machine, cross-origin isolated: {server, origin}.
export function isolatedServer(dir) {
  const server = http.createServer((request, response) => {
    const file = path.join(dir, path.basename(new URL(request.url, 'http://localhost').pathname));
    if (!fs.existsSync(file)) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, {
      'Content-Type': 'text/html; charset=utf-8',
      'Cross-Origin-Opener-Policy': 'same-origin',
      'Cross-Origin-Embedder-Policy': 'require-corp',
    });
    fs.createReadStream(file).pipe(response);
  });
  return new Promise((resolve) =>
    server.listen(0, '127.0.0.1', () =>
      resolve({server, origin: `http://localhost:${server.address().port}/`}),
    ),
  );
}
