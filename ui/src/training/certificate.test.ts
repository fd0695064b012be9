import { describe, expect, it } from 'vitest';
import { frenchSpacing as fr } from '../engine/typography';
import { moduleById } from '../modules/catalogue';
import { certificateData, diplomaData, titleBody, titleFileName } from './certificate';
import { renderCertificateHtml } from './certificateHtml';

const module3 = moduleById('module3')!;

describe('certificate data', () => {
  it('takes the stored note, dates and reference', () => {
    const d = certificateData(
      module3,
      {
        id: 'x',
        apprenant_id: 'Awa',
        module_id: 'module3',
        etat: 'reussi',
        note: 20,
        date_reussite: '01/02/2026',
        date_delivrance: '01/02/2026',
        reference: 'CERT-SNC-MODULE3-9021',
      },
      'Awa',
      '15/02/2026',
    );
    expect(d).toMatchObject({
      note: 20,
      dateReussite: '01/02/2026',
      dateDelivrance: '01/02/2026',
      reference: 'CERT-SNC-MODULE3-9021',
    });
    expect(titleFileName(d)).toBe('Certificat-ORVANE-CERT-SNC-MODULE3-9021.pdf');
  });

  it('fills what is not stored: note 16, today, the reference without digits', () => {
    expect(certificateData(module3, null, 'Awa', '15/02/2026')).toMatchObject({
      note: 16,
      dateReussite: '15/02/2026',
      dateDelivrance: '15/02/2026',
      reference: 'CERT-SNC-MODULE3',
    });
    const diploma = diplomaData('Awa', '15/02/2026', 1_771_000_000_000 + 77);
    expect(titleFileName(diploma)).toBe('Diplome-ORVANE-DIPL-SNC-0077.pdf');
  });

  it('words the body for each medium', () => {
    const d = certificateData(module3, null, 'Awa Diallo', '15/02/2026');
    expect(titleBody(d, 'viewer')).toBe(
      fr(
        'ORVANE certifie que Awa Diallo a réussi le module « Dîmes, offrandes et projets » de ORVANE Sanctora avec la note vérifiée de 16/20.',
      ),
    );
    expect(titleBody(d, 'html')).toBe(
      fr(
        "ORVANE certifie que Awa Diallo a réussi avec succès le module « Dîmes, offrandes et projets » de la formation officielle à l'utilisation de ORVANE Sanctora, avec la note vérifiée de 16/20.",
      ),
    );
    expect(titleBody(d, 'pdf')).toBe(
      `${titleBody(d, 'html').slice(0, -1)}${fr(' (seuil requis : 14/20).')}`,
    );
    expect(titleBody(diplomaData('Awa Diallo', '15/02/2026', 1), 'viewer')).toBe(
      "ORVANE certifie que Awa Diallo a réussi l'intégralité des 5 modules de formation officielle à l'utilisation de ORVANE Sanctora.",
    );
  });
});

describe('renderCertificateHtml', () => {
  const images = { logo: 'data:image/png;base64,TE9HTw==', signature: null, cachet: null };

  it('is an A4 page in the orientation, without table or footer, names escaped', () => {
    const d = certificateData(module3, null, 'Awa <Diallo> & "Fils"', '15/02/2026');
    const html = renderCertificateHtml(d, images, 'landscape');
    expect(html).toContain('@page { size: A4 landscape; margin: 12mm; }');
    expect(html).toContain('print-color-adjust: exact');
    expect(html).toContain('Awa &lt;Diallo&gt; &amp; &quot;Fils&quot;');
    expect(html).not.toContain('<Diallo>');
    expect(html).not.toContain('<table');
    expect(html).not.toContain('seuil requis');
    expect(html).toContain('<h1>CERTIFICAT OFFICIEL DE RÉUSSITE DE MODULE</h1>');
    expect(html).toContain('src="data:image/png;base64,TE9HTw=="');
    expect(html).toContain('Direction générale ORVANE');
    expect(html).toContain('Fait à Brazzaville, le 15/02/2026');
  });
});
