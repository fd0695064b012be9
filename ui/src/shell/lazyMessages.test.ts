import { describe, expect, it } from 'vitest';
import { fetchedPart, fileSource, loadFailureAdvice, type FileSource } from './lazyMessages';

describe('fileSource', () => {
  // [bridge present, page host name, where the files come from]
  const cases: [boolean, string, FileSource][] = [
    [true, 'app', 'programme'],
    [true, '192.168.1.20', 'programme'],
    [false, 'localhost', 'programme'],
    [false, 'LOCALHOST', 'programme'],
    [false, 'orvane.localhost', 'programme'],
    [false, '127.0.0.1', 'programme'],
    [false, '127.3.0.9', 'programme'],
    [false, '[::1]', 'programme'],
    [false, '192.168.1.20', 'reseau'],
    [false, '10.0.0.7', 'reseau'],
    [false, '127.0.0.1.example', 'reseau'],
    [false, 'localhost.example', 'reseau'],
    [false, '', 'reseau'],
  ];
  it.each(cases)('bridge %s, host "%s" → %s', (withHost, hostname, expected) => {
    expect(fileSource(withHost, hostname)).toBe(expected);
  });
});

describe('loadFailureAdvice', () => {
  it('sends a phone to its Wi-Fi and the desktop program to a restart', () => {
    const network = loadFailureAdvice('reseau');
    const program = loadFailureAdvice('programme');
    expect(network).toContain('Wi-Fi');
    expect(network).not.toContain('redémarrez');
    expect(program).toContain('redémarrez le programme');
    expect(program).not.toContain('Wi-Fi');
  });

  it.each(['reseau', 'programme'] as const)(
    'keeps a no-break space before ":" and ";" (%s)',
    (source) => {
      expect(loadFailureAdvice(source)).not.toMatch(/ [:;!?]/);
      expect(loadFailureAdvice(source)).toMatch(/\u00A0[:;]/);
    },
  );
});

describe('fetchedPart', () => {
  it("passes a fetched part on, and turns a failed fetch into this page's advice", async () => {
    await expect(fetchedPart(Promise.resolve('module'))).resolves.toBe('module');
    const failed = fetchedPart(
      Promise.reject(new TypeError('Failed to fetch dynamically imported module')),
    );
    await expect(failed).rejects.toThrow(loadFailureAdvice('programme'));
  });
});
